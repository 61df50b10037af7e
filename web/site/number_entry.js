// SPDX-License-Identifier: MIT
// Numbers as fitters type them on the clinic panels: with "." or ",", and
// with the minus sign U+2212 a pasted prescription often holds. The core
// reads one decimal symbol, so a text is brought to it before it goes
// there; this file only rewrites characters, it never reads a value.

const minusSign = "\u2212";

// `text` with U+2212 as "-" and the decimal symbol not in use as `symbol`.
//   ("−4,75", ".") -> "-4.75"; ("7.80/7.65@180", ",") -> "7,80/7,65@180"
export function normalisedNumber(text, symbol) {
    const other = symbol === "," ? "." : ",";
    return text.replaceAll(minusSign, "-").replaceAll(other, symbol);
}

// `text` with its sign flipped, as the ± key beside a power field does:
// a leading "-" (or U+2212) becomes "+", a "+" becomes "-", and a text
// without a sign gets "-". Leading spaces are dropped.
//   "" -> "-"; "-" -> "+"; " 2.5" -> "-2.5"; "−0.75" -> "+0.75"
export function flippedSign(text) {
    const rest = text.trimStart();
    if (rest.startsWith("-") || rest.startsWith(minusSign)) {
        return `+${rest.slice(1)}`;
    }
    if (rest.startsWith("+")) {
        return `-${rest.slice(1)}`;
    }
    return `-${rest}`;
}

// What a field of each kind takes, as a check of its normalised text (with
// "." as the symbol); the core still reads the value and judges its range.
// A power or distance is a decimal number with at least one digit, an axis
// whole degrees from 0 to 180, a rotation whole degrees up to 90 with L or R.
const decimal = /^ *[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)? *$/;
const checks = {
    power: (text) => decimal.test(text),
    radius: (text) => decimal.test(text),
    keratometricPower: (text) => decimal.test(text),
    distance: (text) => decimal.test(text) && !text.trim().startsWith("-"),
    step: (text) => decimal.test(text) && !text.trim().startsWith("-"),
    axis: (text) => /^ *\d{1,3} *$/.test(text) && Number(text) <= 180,
    rotation: (text) => /^ *(\d{1,2} *[LlRr]|[LlRr] *\d{1,2}) *$/.test(text) && Number(text.replace(/\D/g, "")) <= 90,
};

// Whether `text` of a field of `kind` may be calculated with; kinds with
// no check here ("prescription", "keratometry", ...) are left to the core.
export function isWellFormed(kind, text, symbol) {
    const check = checks[kind];
    return check ? check(normalisedNumber(text, symbol).replaceAll(symbol, ".")) : true;
}

// Whether `text` may still become well formed as the user types on: a
// sign, a symbol or an exponent not yet followed by its digits.
//   "-" -> true; "4." -> true; "4e" -> true; "x" -> false
export function isUnfinished(text) {
    return /^ *[+\-\u2212]?(\d*[.,]?\d*)([eE][+-]?)? *$/.test(text) && !/\d$/.test(text.trim());
}

// An example as the user would type it with `symbol`: "−4.75" -> "−4,75".
export function withSymbol(example, symbol) {
    return example.replaceAll(".", symbol);
}
