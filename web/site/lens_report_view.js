// SPDX-License-Identifier: MIT
// A lens report as the clinic panels show it. The line that allows for a
// rotation says where the trial lens sits and which axis to order, the
// one a clinician must not miss, so it stands on its own above the rest.

const rotationPrefix = "Rotation ";

// Shows the core's report `text` (LensReportText: its first line is the
// lens, a number, so only the rotation line starts with "Rotation ") in
// `result`, its rotation line apart in `rotation`, which is left empty
// when no rotation was allowed for.
//   "-1 -2 x 166\nRotation 15R as seen ...\nSE: -2\n"
//       -> rotation "Rotation 15R as seen ...", result "-1 -2 x 166\nSE: -2\n"
export function showLensReport({ rotation, result }, text) {
    const lines = text.split("\n");
    rotation.textContent = lines.find((line) => line.startsWith(rotationPrefix)) ?? "";
    result.textContent = lines.filter((line) => !line.startsWith(rotationPrefix)).join("\n");
}
