// SPDX-License-Identifier: MIT
// The over-refraction panel: the lens to order from the trial lens, the
// over-refraction and the observed rotation, as clpower over-refraction
// writes it, with where the trial lens sits and the axis to order on top.

import { showLensReport } from "./lens_report_view.js";
import { normalisedNumber } from "./number_entry.js";
import { setUpScheduledCalculationForm } from "./panel_form.js";

// `elements` holds the form; lens and over, each { sphere, cylinder, axis }
// inputs; rotation (as "15L", "15 L", "L15" or "15R"), vd, cylinderForm,
// keepSe, schedule and scheduleFile; the results box and in it the
// report's elements (see showLensReport), resultWarning and generalError.
export function setUpOverRefractionPanel(elements, ready) {
    const { lens, over, rotation, vd, cylinderForm, keepSe, report } = elements;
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
            calculate: (calculation, schedule, separator) => {
                const read = (input) => normalisedNumber(input.value, separator);
                const lensOf = (fields) => ({ sphere: read(fields.sphere), cylinder: read(fields.cylinder), axis: read(fields.axis) });
                return calculation.overRefraction(
                    {
                        lens: lensOf(lens),
                        over: lensOf(over),
                        rotation: rotation.value,
                        vd: read(vd),
                        form: cylinderForm.value,
                        keepSe: keepSe.checked,
                        schedule,
                    },
                    separator,
                );
            },
            show: (text) => showLensReport(report, text),
        },
        ready,
    );
}
