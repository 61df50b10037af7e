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

// Fetches `language`'s catalogue and makes it the one t() reads; marks the
// document with the language. Resolves to the language.
export async function useLanguage(language) {
    const response = await fetch(`messages/${language}.json`);
    if (!response.ok) {
        throw new Error(`messages/${language}.json: ${response.status} ${response.statusText}`);
    }
    messages = await response.json();
    current = language;
    document.documentElement.lang = language;
    return language;
}

// Loads the language chooseLanguage gives for this browser.
export function loadPageLanguage() {
    return useLanguage(chooseLanguage(readStoredChoice(), navigator.languages ?? []));
}

export function currentLanguage() {
    return current;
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
