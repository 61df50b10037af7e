// SPDX-License-Identifier: MIT
// The keratometry panel: a corneal radius to its power and back, or both
// readings with their meridians to their powers and the corneal
// astigmatism, as clpower keratometry writes them; a negative reading
// refused, an unusual radius warned about. The rounded values lead, the
// exact ones are one click away.

import { showKeypad } from "./entry_fields.js";
import { normalisedNumber } from "./number_entry.js";
import { setUpCalculationForm } from "./panel_form.js";

// What the reading is for each direction: its kind and example.
const readings = {
    power: { entry: "radius", example: "7.80" },
    radius: { entry: "keratometricPower", example: "43.25" },
    pair: { entry: "keratometry", example: "7.80/7.65@180" },
};

// The rounded values of the core's `text`: each "EXACT UNIT (ROUNDED UNIT)"
// as ROUNDED UNIT, with U+2212 for minus and U+00D7 before an axis.
//   "43.2692307692308 D (43.27 D) at 180\n" -> "43.27 D at 180\n"
//   "Corneal astigmatism: -0.848416289592755 x 180 (-0.85 x 180)" -> "Corneal astigmatism: −0.85 × 180"
export function roundedReadings(text) {
    return text
        .replace(/[-+]?[\d.,]+(?: [^()\n]*?)? \(([^()\n]*)\)/g, "$1")
        .replaceAll("-", "\u2212")
        .replace(/ x (?=\d)/g, " \u00D7 ");
}

// Shows `text`'s lines in `lead`, each on its own, its value ("43.27 D at
// 180", after a caption such as "Corneal astigmatism: ") never broken.
function showReadings(lead, text) {
    lead.replaceChildren(
        ...text
            .split("\n")
            .filter((line) => line !== "")
            .map((line) => {
                const reading = document.createElement("span");
                reading.className = "reading";
                const colon = line.lastIndexOf(": ") + 1;
                const value = document.createElement("span");
                value.className = "reading-value";
                value.textContent = line.slice(colon).trimStart();
                reading.append(line.slice(0, colon) + (colon > 0 ? " " : ""), value);
                return reading;
            }),
    );
}

// `elements` holds the form, direction, reading, the results box with its
// lead and result (the full digits), resultWarning and
// generalError; `ready` resolves to { calculation, decimalSymbol }.
export function setUpKeratometryPanel(elements, ready) {
    const { form, direction, reading, results, lead, result } = elements;
    const followDirection = async () => {
        Object.assign(reading.dataset, readings[direction.value]);
        const { decimalSymbol } = await ready;
        showKeypad(reading, decimalSymbol.pageSymbol());
    };
    direction.addEventListener("change", followDirection);
    followDirection().catch(() => {});
    setUpCalculationForm(
        form,
        {
            // Every failure here comes from the reading, so it is shown there.
            fields: { "": reading, Reading: reading },
            generalError: elements.generalError,
            resultWarning: elements.resultWarning,
            results,
            calculate: ({ calculation, decimalSymbol }) => {
                const separator = decimalSymbol.pageSymbol();
                return calculation.keratometry(normalisedNumber(reading.value, separator), direction.value, separator);
            },
            show: (text) => {
                showReadings(lead, roundedReadings(text));
                result.textContent = text;
            },
        },
        ready,
    );
}
