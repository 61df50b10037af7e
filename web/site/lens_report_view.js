// SPDX-License-Identifier: MIT
// A lens report as the clinic panels show it: the lens to order first, in
// clinical notation; the line that allows for a rotation, which says where
// the trial lens sits and which axis to order, on its own above the rest;
// then the figures to two decimals under "Details", the full digits one
// click further.

import { atTwoDecimals, clinicalLens } from "./clinical_lens.js";

const rotationPrefix = "Rotation ";
const roundedLine = /^Rounded to [^:]*: ([^(]*?)(?: \((.*)\))?$/m;

// The lens to order in the core's report `text`: its rounding when there
// is one, else its exact lens, with the note on a power outside the
// schedule ("" when none).
//   "-1 -2 x 166\nSE: -2\nRounded to quarter: -1.00 -2.00 x 166\n" -> { lens: "−1.00 / −2.00 × 166", note: "" }
export function lensToOrder(text) {
    const rounded = roundedLine.exec(text);
    if (rounded) {
        return { lens: clinicalLens(rounded[1]), note: rounded[2] ?? "" };
    }
    return { lens: clinicalLens(text.split("\n")[0]), note: "" };
}

// Shows the core's report `text` (LensReportText: its first line is the
// lens, a number, so only the rotation line starts with "Rotation ") in
// `elements`: the lens to order in `lead` and its note in `note`, the
// rotation line in `rotation` (empty when no rotation was allowed for),
// the rest to two decimals in `details` and as written in `result`.
//   "-1 -2 x 166\nRotation 15R as seen ...\nSE: -2\n"
//       -> rotation "Rotation 15R as seen ...", result "-1 -2 x 166\nSE: -2\n"
export function showLensReport({ rotation, result, lead, note, details }, text) {
    const lines = text.split("\n");
    const rest = lines.filter((line) => !line.startsWith(rotationPrefix)).join("\n");
    const order = lensToOrder(rest);
    lead.textContent = order.lens;
    note.textContent = order.note;
    rotation.textContent = lines.find((line) => line.startsWith(rotationPrefix)) ?? "";
    details.textContent = atTwoDecimals(rest);
    result.textContent = rest;
}
