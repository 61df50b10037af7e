// SPDX-License-Identifier: MIT
// The vertex distance correction panel: the desktop window's calculator.

// Wires the form: a submit computes the contact lens power into the result
// field; a failure leaves every field as it was and opens the error box.
// `ready` resolves to { calculation, decimalSymbol } once the module is in.
export function setUpVertexPanel({ form, spectaclePower, vertexDistance, result, button }, ready, errorDialog) {
    form.addEventListener("submit", async (event) => {
        event.preventDefault();
        const { calculation, decimalSymbol } = await ready;
        const outcome = calculation.clPower(spectaclePower.value, vertexDistance.value, decimalSymbol.current());
        if (outcome.ok) {
            result.value = outcome.text;
        } else {
            errorDialog.show(outcome.message, button);
        }
    });
}
