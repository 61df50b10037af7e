// SPDX-License-Identifier: MIT
// The message catalogues: every language has every key, in sorted order so
// that additions merge cleanly, no text is empty or left in English, every
// "{name}" of a text is in each translation of it, and every key the page
// and its scripts name is in the catalogues.

import assert from "node:assert/strict";
import { readFile, readdir } from "node:fs/promises";
import { join } from "node:path";
import { test } from "node:test";

import { webDirectory } from "./browser.mjs";
import { languages } from "../site/i18n.js";

const siteSources = join(webDirectory, "site");
const catalogue = async (language) =>
    JSON.parse(await readFile(join(siteSources, "messages", `${language}.json`), "utf8"));
const placeholders = (text) => [...text.matchAll(/\{(\w+)\}/g)].map((match) => match[1]).sort();

test("every language has every key, with its placeholders", async () => {
    const english = await catalogue("en");
    for (const language of languages) {
        const messages = await catalogue(language);
        assert.deepEqual(Object.keys(messages).sort(), Object.keys(english).sort(), `${language}.json keys`);
        for (const [key, text] of Object.entries(messages)) {
            assert.ok(text.trim() !== "", `${language}.json: ${key} is empty`);
            assert.deepEqual(placeholders(text), placeholders(english[key]), `${language}.json: ${key} placeholders`);
        }
    }
});

test("each catalogue lists its keys in sorted order", async () => {
    for (const language of languages) {
        const keys = Object.keys(await catalogue(language));
        assert.deepEqual(keys, [...keys].sort(), `${language}.json`);
    }
});

// Texts whose translation rightly reads as the English does.
const sameAsEnglish = { de: ["result.details"], fr: ["print.date", "settings.decimalPoint"] };

test("no text is left in English in another language", async () => {
    const english = await catalogue("en");
    // A text of placeholders, numbers and symbols, or units like "mm" and
    // "D", reads the same in every language.
    const hasWords = (text) => /\p{L}{3,}/u.test(text.replace(/\{\w+\}/g, ""));
    for (const language of languages.filter((each) => each !== "en")) {
        const messages = await catalogue(language);
        const untranslated = Object.keys(english).filter(
            (key) => messages[key] === english[key] && hasWords(english[key]) && !sameAsEnglish[language]?.includes(key),
        );
        assert.deepEqual(untranslated, [], `${language}.json texts still in English`);
    }
});

test("every key the page and its scripts name is in the catalogues", async () => {
    const english = await catalogue("en");
    const named = new Set();
    for (const file of await readdir(siteSources)) {
        if (!/\.(html|js)$/.test(file)) {
            continue;
        }
        const text = await readFile(join(siteSources, file), "utf8");
        for (const match of text.matchAll(/data-i18n(?:-[a-z-]+)?="([^"]+)"/g)) {
            named.add(match[1]);
        }
        for (const match of text.matchAll(/\bt\("([^"]+)"/g)) {
            named.add(match[1]);
        }
    }
    const missing = [...named].filter((key) => !(key in english));
    assert.deepEqual(missing, [], "keys named but not in en.json");
});
