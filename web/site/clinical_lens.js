// SPDX-License-Identifier: MIT
// The core's texts as a fitter reads them off a result: the lens in
// clinical notation ("−4.75 / −1.75 × 180", "+2.00 DS", "plano") and the
// exact figures cut to hundredths. Only the written digits are rounded,
// as decimal text, so no value passes through a binary float here.

const minusSign = "\u2212";
const multiply = "\u00D7";

// `digits` ("4", "0999") plus one in the last place: "0999" -> "1000".
function incremented(digits) {
    const units = [...digits];
    for (let i = units.length - 1; i >= 0; --i) {
        if (units[i] !== "9") {
            units[i] = String(Number(units[i]) + 1);
            return units.join("");
        }
        units[i] = "0";
    }
    return `1${units.join("")}`;
}

// A number written by the core (sign, digits, `.` or `,`, digits) to two
// decimals, half away from zero, its sign kept as written.
//   "-4.71698113207547" -> "-4.72"; "43,265" -> "43,27"; "0.999" -> "1.00"
export function twoDecimals(number) {
    const match = /^([+\-\u2212]?)(\d+)(?:([.,])(\d*))?$/.exec(number);
    if (!match) {
        return number;
    }
    const [, sign, whole, symbol = ".", fraction = ""] = match;
    const padded = fraction.padEnd(2, "0");
    let kept = whole + padded.slice(0, 2);
    if (padded.length > 2 && padded[2] >= "5") {
        kept = incremented(kept);
    }
    const rounded = `${kept.slice(0, -2)}${symbol}${kept.slice(-2)}`;
    // A value that rounds to zero loses its minus: "-0.001" -> "0.00".
    return (/^0+$/.test(kept) && sign !== "+" ? "" : sign) + rounded;
}

// `text` with every number of more than two decimals cut to two.
//   "SE: -2.37907869481766\nError: 0.120921305182342\n" -> "SE: -2.38\nError: 0.12\n"
export function atTwoDecimals(text) {
    return text.replace(/[+\-\u2212]?\d+[.,]\d{3,}/g, (number) => twoDecimals(number));
}

// Whether `number` is zero once cut to two decimals.
const isZero = (number) => /^[+\-\u2212]?0*[.,]?0*$/.test(twoDecimals(number));

// A power in clinical notation: an explicit sign, U+2212, and two decimals,
// but for a lens as the core orders it, with three for an eighth step
// (−2.875 is a GP lens that exists; −2.88 is none): only a computed value,
// of more decimals, is cut.
function power(number) {
    const ordered = /^[+\-\u2212]?\d+[.,]\d{2,3}$/.test(number);
    const rounded = (ordered ? number : twoDecimals(number)).replace(/^-/, minusSign);
    return /^[+\u2212]/.test(rounded) || isZero(rounded) ? rounded : `+${rounded}`;
}

// A lens as the core writes it ("SPHERE CYL x AXIS", "SPHERE DS", with
// "x" or "×", "-" or "−") in the notation a fitter orders by; a text of
// another form as it is.
//   "-4.75 -1.75 x 180" -> "−4.75 / −1.75 × 180"; "2 DS" -> "+2.00 DS";
//   "0.00 -1.00 x 10" and "plano -1.00 x 10" -> "plano / −1.00 × 010"; "0.00 DS" -> "plano"
export function clinicalLens(lens) {
    const number = "([+\\-\\u2212]?\\d+(?:[.,]\\d*)?)";
    const sphereOrPlano = "(plano|[+\\-\\u2212]?\\d+(?:[.,]\\d*)?)";
    const toric = new RegExp(`^\\s*${sphereOrPlano}\\s+${number}\\s*[x\\u00D7]\\s*(\\d{1,3})\\s*$`).exec(lens);
    if (toric) {
        const [, sphere, cylinder, axis] = toric;
        const shownSphere = sphere === "plano" || isZero(sphere) ? "plano" : power(sphere);
        return `${shownSphere} / ${power(cylinder)} ${multiply} ${axis.padStart(3, "0")}`;
    }
    const spherical = new RegExp(`^\\s*${number}(\\s+DS)?\\s*$`).exec(lens);
    if (spherical) {
        return isZero(spherical[1]) ? "plano" : `${power(spherical[1])} DS`;
    }
    return lens;
}
