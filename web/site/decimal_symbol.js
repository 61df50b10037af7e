// SPDX-License-Identifier: MIT
// The decimal symbol numbers are read and written with: the browser
// language's, unless the user picked one, which the browser remembers.

const storageKey = "vertexcalc.decimalSymbol";

// The decimal symbol of the first of `languages` the browser knows, as
// Intl writes 1.5 there: "de-DE" -> ",", "en-GB" -> ".".
export function languageDecimalSymbol(languages) {
    const part = new Intl.NumberFormat(languages).formatToParts(1.5).find((p) => p.type === "decimal");
    return part ? part.value : ".";
}

function readStoredChoice() {
    try {
        return localStorage.getItem(storageKey) ?? "";
    } catch {
        return "";  // storage is off: the choice lasts for this page only
    }
}

function storeChoice(choice) {
    try {
        if (choice === "") {
            localStorage.removeItem(storageKey);
        } else {
            localStorage.setItem(storageKey, choice);
        }
    } catch {
        // storage is off: the choice lasts for this page only
    }
}

// Ties the <select> of choices ("" for the browser language's symbol) to
// the symbol in use. A symbol the number form uses ("-", a digit, a space)
// or longer than one character falls back to ".". Like the desktop window
// on a locale change, it follows a change of the browser's language.
export class DecimalSymbol {
    #select;
    #usable;
    #languageSymbol;

    constructor(select, browserOption, isUsableSeparator, languages = () => navigator.languages) {
        this.#select = select;
        this.#usable = (symbol) => (isUsableSeparator(symbol) ? symbol : ".");
        const readLanguage = () => {
            this.#languageSymbol = this.#usable(languageDecimalSymbol(languages()));
            browserOption.textContent = `As the browser language (${this.#languageSymbol})`;
        };
        readLanguage();
        window.addEventListener("languagechange", readLanguage);
        const stored = readStoredChoice();
        select.value = [...select.options].some((option) => option.value === stored) ? stored : "";
        select.addEventListener("change", () => storeChoice(select.value));
    }

    // The symbol to read and write numbers with now.
    current() {
        return this.#select.value === "" ? this.#languageSymbol : this.#usable(this.#select.value);
    }
}
