// SPDX-License-Identifier: MIT
// The over-refraction panel: the lens to order from the trial lens, the
// over-refraction and the observed rotation, as clpower over-refraction
// writes it, with where the trial lens sits and the axis to order on top.

import { showLensReport } from "./lens_report_view.js";
import { setUpScheduledCalculationForm } from "./panel_form.js";

// `elements` holds the form; lens and over, each { sphere, cylinder, axis }
// inputs; rotation (as "15L", "15 L", "L15" or "15R"), vd, cylinderForm,
// keepSe, schedule and scheduleFile; and the result, rotationResult,
// resultWarning and generalError elements.
export function setUpOverRefractionPanel(elements, ready) {
    const { lens, over, rotation, vd, cylinderForm, keepSe, result, rotationResult } = elements;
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
                        rotation: rotation.value,
                        vd: vd.value,
                        form: cylinderForm.value,
                        keepSe: keepSe.checked,
                        schedule,
                    },
                    separator,
                ),
            show: (text) => showLensReport({ rotation: rotationResult, result }, text),
        },
        ready,
    );
}
