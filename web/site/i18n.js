// SPDX-License-Identifier: MIT
// The page's language: its texts come from one JSON catalogue per language
// (messages/en.json, ...), every catalogue holding every key. The language
// is the one the user picked, remembered by the browser, or else the first
// of the browser's languages the page speaks, or else English.

export const languages = ["en", "de", "fr", "es"];

const storageKey = "vertexcalc.language";
let messages = {};
let current = "en";

function readStoredChoice() {
    try {
        return localStorage.getItem(storageKey) ?? "";
    } catch {
        return ""; // storage is off: the choice lasts for this page only
    }
}

export function storeLanguageChoice(language) {
    try {
        localStorage.setItem(storageKey, language);
    } catch {
        // storage is off: the choice lasts for this page only
    }
}

// The language to show: a stored choice the page speaks, else the first of
// `browserLanguages` whose primary subtag it speaks ("de-AT" -> "de").
//   ("", ["fr-CH", "en"]) -> "fr"; ("es", ["de"]) -> "es"; ("", ["ja"]) -> "en"
export function chooseLanguage(stored, browserLanguages) {
    if (languages.includes(stored)) {
        return stored;
    }
    for (const tag of browserLanguages) {
        const primary = tag.toLowerCase().split("-")[0];
        if (languages.includes(primary)) {
            return primary;
        }
    }
    return "en";
}

// Sent to window each time a language comes into use, so that whatever
// writes its own texts (results, messages) can write them again.
export const languageChangeEvent = "vertexcalc-languagechange";

// The latest useLanguage call: an earlier one whose catalogue arrives later
// must not take its place.
let latestRequest = 0;

// The catalogues asked for, by language, each fetched once; one that
// failed is forgotten, so asking again tries again.
const catalogues = new Map();

function catalogueOf(language) {
    if (!catalogues.has(language)) {
        const file = `messages/${language}.json`;
        const catalogue = fetch(file).then((response) => {
            if (!response.ok) {
                throw new Error(`${file}: ${response.status} ${response.statusText}`);
            }
            return response.json();
        });
        catalogue.catch(() => catalogues.delete(language));
        catalogues.set(language, catalogue);
    }
    return catalogues.get(language);
}

const pageLanguage = () => chooseLanguage(readStoredChoice(), navigator.languages ?? []);

// Asked for as the page's script starts, so the page language's catalogue
// downloads while the calculation compiles.
if (typeof document !== "undefined") {
    catalogueOf(pageLanguage());
}

// Fetches `language`'s catalogue and makes it the one t() reads; marks the
// document with the language, writes its texts into the page (translate)
// and sends languageChangeEvent. Resolves to the language.
export async function useLanguage(language) {
    const request = ++latestRequest;
    const catalogue = await catalogueOf(language);
    if (request === latestRequest) {
        messages = catalogue;
        current = language;
        document.documentElement.lang = language;
        translate();
        window.dispatchEvent(new Event(languageChangeEvent));
    }
    return language;
}

// Loads the language chooseLanguage gives for this browser.
export function loadPageLanguage() {
    return useLanguage(pageLanguage());
}

export function currentLanguage() {
    return current;
}

// Ties the language <select> (one option per language, its value the
// language's code) to the page: it shows the language in use, and a pick
// is remembered over the browser's languages and shown at once. Until the
// user picks one, the page follows a change of the browser's languages.
export function setUpLanguagePicker(select) {
    const showCurrent = () => {
        select.value = current;
    };
    showCurrent();
    window.addEventListener(languageChangeEvent, showCurrent);
    window.addEventListener("languagechange", () => loadPageLanguage().catch(showCurrent));
    select.addEventListener("change", () => {
        storeLanguageChoice(select.value);
        useLanguage(select.value).catch(showCurrent);
    });
}

// The text of `key` in the current language with each "{name}" replaced by
// params.name; the key itself when no catalogue has been loaded yet.
//   t("app.language") -> "Sprache" when the page is in German
//   "Write a power like {example}" with { example: "−4.75" } -> "Write a power like −4.75"
export function t(key, params = {}) {
    const text = messages[key] ?? key;
    return text.replace(/\{(\w+)\}/g, (whole, name) => (name in params ? String(params[name]) : whole));
}

// Writes the current language's texts into every element under `root` that
// names a key: data-i18n for its text, data-i18n-ATTRIBUTE (data-i18n-title,
// data-i18n-aria-label, data-i18n-placeholder) for an attribute.
export function translate(root = document) {
    for (const element of root.querySelectorAll("*")) {
        for (const [name, key] of Object.entries(element.dataset)) {
            if (name === "i18n") {
                element.textContent = t(key);
            } else if (name.startsWith("i18n")) {
                const attribute = name.slice(4).replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`).replace(/^-/, "");
                element.setAttribute(attribute, t(key));
            }
        }
    }
}
