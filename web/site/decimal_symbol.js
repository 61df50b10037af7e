// SPDX-License-Identifier: MIT
// The decimal symbol numbers are read and written with, unless the user
// picked one, which the browser remembers: the page language's in the
// panels that speak it, the browser language's in the vertex distance
// correction panel, which keeps the desktop window's regional rule.

import { currentLanguage, languageChangeEvent, t } from "./i18n.js";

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

// Ties the <select> of choices ("" for the language's symbol) to the
// symbols in use; its "" option names the page language's symbol. A symbol
// the number form uses ("-", a digit, a space) or longer than one character
// falls back to ".". Like the desktop window on a locale change, it follows
// a change of the browser's language, and a change of the page's.
export class DecimalSymbol {
    #select;
    #usable;
    #browserSymbol;
    #pageSymbol;

    constructor(select, languageOption, isUsableSeparator, languages = () => navigator.languages) {
        this.#select = select;
        this.#usable = (symbol) => (isUsableSeparator(symbol) ? symbol : ".");
        const readBrowserLanguage = () => {
            this.#browserSymbol = this.#usable(languageDecimalSymbol(languages()));
        };
        const readPageLanguage = () => {
            this.#pageSymbol = this.#usable(languageDecimalSymbol([currentLanguage()]));
            languageOption.textContent = t("settings.decimalAsPage", { symbol: this.#pageSymbol });
        };
        readBrowserLanguage();
        readPageLanguage();
        window.addEventListener("languagechange", readBrowserLanguage);
        window.addEventListener(languageChangeEvent, readPageLanguage);
        const stored = readStoredChoice();
        select.value = [...select.options].some((option) => option.value === stored) ? stored : "";
        select.addEventListener("change", () => storeChoice(select.value));
    }

    // The symbol the vertex distance correction panel reads and writes
    // numbers with now: the browser language's unless one was picked.
    current() {
        return this.#select.value === "" ? this.#browserSymbol : this.#usable(this.#select.value);
    }

    // The symbol the panels in the page's language read and write numbers
    // with now: the page language's unless one was picked.
    pageSymbol() {
        return this.#select.value === "" ? this.#pageSymbol : this.#usable(this.#select.value);
    }
}
