// SPDX-License-Identifier: MIT
// The over-refraction panel: the lens to order from the trial lens, the
// over-refraction and the observed rotation, as clpower over-refraction
// writes it.

import { setUpScheduledCalculationForm } from "./panel_form.js";

// `elements` holds the form; lens and over, each { sphere, cylinder, axis }
// inputs; rotation (degrees) and rotationSide ("L" or "R"); vd, cylinderForm, keepSe,
// schedule and scheduleFile; and the result and generalError elements.
export function setUpOverRefractionPanel(elements, ready) {
    const { lens, over, rotation, rotationSide, vd, cylinderForm, keepSe, result } = elements;
    setUpScheduledCalculationForm(
        elements,
        {
            fields: {
                "Trial lens sphere": lens.sphere,
                "Trial lens cylinder": lens.cylinder,
                "Trial lens axis": lens.axis,
                "Over-refraction sphere": over.sphere,
                "Over-refraction cylinder": over.cylinder,
                "Over-refraction axis": over.axis,
                Rotation: rotation,
                "Vertex distance": vd,
            },
            calculate: (calculation, schedule, separator) =>
                calculation.overRefraction(
                    {
                        lens: { sphere: lens.sphere.value, cylinder: lens.cylinder.value, axis: lens.axis.value },
                        over: { sphere: over.sphere.value, cylinder: over.cylinder.value, axis: over.axis.value },
                        // The core reads "15L"; no rotation typed is none.
                        rotation: rotation.value === "" ? "" : rotation.value + rotationSide.value,
                        vd: vd.value,
                        form: cylinderForm.value,
                        keepSe: keepSe.checked,
                        schedule,
                    },
                    separator,
                ),
            show: (text) => {
                result.textContent = text;
            },
        },
        ready,
    );
}
