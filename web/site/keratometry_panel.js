// SPDX-License-Identifier: MIT
// The keratometry panel: a corneal radius to its power and back, or both
// readings with their meridians to their powers and the corneal
// astigmatism, as clpower keratometry writes them; a negative reading
// refused, an unusual radius warned about.

import { setUpCalculationForm } from "./panel_form.js";

// `ready` resolves to { calculation, decimalSymbol } once the module is in.
export function setUpKeratometryPanel({ form, direction, reading, result, resultWarning, generalError }, ready) {
    setUpCalculationForm(
        form,
        {
            // Every failure here comes from the reading, so it is shown there.
            fields: { "": reading, Reading: reading },
            generalError,
            resultWarning,
            calculate: ({ calculation, decimalSymbol }) =>
                calculation.keratometry(reading.value, direction.value, decimalSymbol.pageSymbol()),
            show: (text) => {
                result.textContent = text;
            },
        },
        ready,
    );
}
