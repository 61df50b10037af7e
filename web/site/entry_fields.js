// SPDX-License-Identifier: MIT
// The clinic panels' fields made for thumbs. Each input names its kind in
// data-entry ("power", "distance", "axis", ...) and its example in
// data-example, written with "." and U+2212: the keypad the kind needs,
// the example as placeholder in the decimal symbol in use, and beside a
// power a ± key, since a decimal keypad has no minus.

import { languageChangeEvent, t } from "./i18n.js";
import { flippedSign, withSymbol } from "./number_entry.js";

const keypads = { power: "decimal", distance: "decimal", radius: "decimal", keratometricPower: "decimal", step: "decimal", axis: "numeric" };

// Sets `input`'s keypad and placeholder for its data-entry kind now, and
// again whenever the kind changes.
export function showKeypad(input, symbol) {
    const keypad = keypads[input.dataset.entry];
    if (keypad) {
        input.inputMode = keypad;
    } else {
        input.removeAttribute("inputmode");
    }
    input.placeholder = withSymbol(input.dataset.example ?? "", symbol);
}

// A ± key after `input`: it flips the sign of the text, tells the form the
// text changed and gives the focus back to the field, caret at the end.
function addSignKey(input) {
    const key = document.createElement("button");
    key.type = "button";
    key.className = "sign-key";
    key.textContent = "\u00B1";
    const name = () => key.setAttribute("aria-label", t("entry.toggleSign", { field: input.labels[0]?.textContent ?? "" }));
    name();
    window.addEventListener(languageChangeEvent, name);
    key.addEventListener("click", () => {
        input.value = flippedSign(input.value);
        input.dispatchEvent(new Event("input", { bubbles: true }));
        input.focus();
        input.setSelectionRange(input.value.length, input.value.length);
    });
    const box = document.createElement("span");
    box.className = "entry-with-key";
    input.replaceWith(box);
    box.append(input, key);
}

// Sets up every input of `form` that names its kind, once the page's
// language is loaded (`ready`); `symbolChoice` is the decimal symbol's
// <select>, whose changes the placeholders follow. A new page language
// brings its decimal symbol to the placeholders and, through the form's
// live recalculation, its words to the result.
export function setUpEntryFields(form, symbolChoice, ready) {
    const inputs = [...form.querySelectorAll("input[data-entry]")];
    ready.then(({ decimalSymbol }) => {
        const show = () => inputs.forEach((input) => showKeypad(input, decimalSymbol.pageSymbol()));
        show();
        symbolChoice.addEventListener("change", show);
        window.addEventListener(languageChangeEvent, () => {
            show();
            form.dispatchEvent(new Event("input"));
        });
        inputs.filter((input) => input.dataset.entry === "power").forEach(addSignKey);
    }, () => {});
}
