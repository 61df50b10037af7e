// SPDX-License-Identifier: MIT
// The clinic panel: a spectacle or contact lens, with an optional cylinder
// and the rotation of its trial lens, converted and rounded to a schedule
// as clpower writes it.

import { showLensReport } from "./lens_report_view.js";
import { setUpScheduledCalculationForm } from "./panel_form.js";

// clpower's "--axis needs --cyl" in the page's words: an axis alone would
// otherwise be dropped and the sphere converted as if none were typed.
const axisWithoutCylinder = { ok: false, kind: "EFieldError", message: "An axis needs a cylinder.", field: "Axis" };

// `elements` holds the form, its inputs sphere, cylinder, axis, rotation,
// vd, newVd, direction, cylinderForm, keepSe, schedule and scheduleFile,
// and the result, rotationResult, resultWarning and generalError elements.
// The new vertex distance is shown only for that direction. An axis needs
// a cylinder.
export function setUpClinicPanel(elements, ready) {
    const { sphere, cylinder, axis, rotation, vd, newVd, direction, cylinderForm, keepSe, result, rotationResult } = elements;
    const showNewVd = () => {
        newVd.closest(".field").hidden = direction.value !== "new-vd";
    };
    direction.addEventListener("change", showNewVd);
    showNewVd();
    setUpScheduledCalculationForm(
        elements,
        {
            fields: {
                Sphere: sphere,
                Cylinder: cylinder,
                Axis: axis,
                Rotation: rotation,
                "Vertex distance": vd,
                "New vertex distance": newVd,
            },
            calculate: (calculation, schedule, separator) => {
                if (cylinder.value === "" && axis.value !== "") {
                    return axisWithoutCylinder;
                }
                return calculation.clinic(
                    {
                        sphere: sphere.value,
                        cylinder: cylinder.value,
                        axis: axis.value,
                        rotation: rotation.value,
                        vd: vd.value,
                        newVd: newVd.value,
                        direction: direction.value,
                        form: cylinderForm.value,
                        keepSe: keepSe.checked,
                        schedule,
                    },
                    separator,
                );
            },
            show: (text) => showLensReport({ rotation: rotationResult, result }, text),
        },
        ready,
    );
}
