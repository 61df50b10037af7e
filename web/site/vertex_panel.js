// SPDX-License-Identifier: MIT
// The vertex distance correction panel: the desktop window's calculator.

// Wires the form: a submit computes the contact lens power into the result
// field, and says it in `announcement`, a live region, since a screen
// reader does not read out a field's new value; a failure leaves every
// field as it was and opens the error box. `ready` resolves to
// { calculation, decimalSymbol } once the module is in.
export function setUpVertexPanel({ form, spectaclePower, vertexDistance, result, announcement, button }, ready, errorDialog) {
    form.addEventListener("submit", async (event) => {
        event.preventDefault();
        const { calculation, decimalSymbol } = await ready;
        const outcome = calculation.clPower(spectaclePower.value, vertexDistance.value, decimalSymbol.current());
        if (outcome.ok) {
            result.value = outcome.text;
            announcement.textContent = `${result.labels[0].textContent}: ${outcome.text}`;
        } else {
            errorDialog.show(outcome.message, button);
        }
    });
}
