// SPDX-License-Identifier: MIT
// Starts the page: loads the calculation, wires the panels and registers
// the service worker that keeps the site for offline use.

import { loadCalculation } from "./calculation.js";
import { setUpChartPanel } from "./chart_panel.js";
import { setUpClinicPanel } from "./clinic_panel.js";
import { DecimalSymbol } from "./decimal_symbol.js";
import { ErrorDialog } from "./error_dialog.js";
import { setUpKeratometryPanel } from "./keratometry_panel.js";
import { setUpOverRefractionPanel } from "./over_refraction_panel.js";
import { setUpTabs } from "./tabs.js";
import { setUpVertexPanel } from "./vertex_panel.js";

const byId = (id) => document.getElementById(id);

const ready = loadCalculation().then((calculation) => ({
    calculation,
    decimalSymbol: new DecimalSymbol(byId("decimal-symbol"), byId("decimal-symbol-browser"), (symbol) =>
        calculation.isUsableSeparator(symbol)),
}));
const errorDialog = new ErrorDialog(byId("error-dialog"), byId("error-dialog-message"));

setUpTabs(document.querySelector('[role="tablist"]'));
setUpVertexPanel(
    {
        form: byId("vertex-form"),
        spectaclePower: byId("spectacle-power"),
        vertexDistance: byId("vertex-distance"),
        result: byId("cl-power"),
        button: byId("calculate"),
    },
    ready,
    errorDialog,
);

setUpClinicPanel(
    {
        form: byId("clinic-form"),
        sphere: byId("clinic-sphere"),
        cylinder: byId("clinic-cylinder"),
        axis: byId("clinic-axis"),
        rotation: byId("clinic-rotation"),
        vd: byId("clinic-vd"),
        newVd: byId("clinic-new-vd"),
        direction: byId("clinic-direction"),
        cylinderForm: byId("clinic-form-choice"),
        keepSe: byId("clinic-keep-se"),
        schedule: byId("clinic-schedule"),
        scheduleFile: byId("clinic-schedule-file"),
        result: byId("clinic-result"),
        rotationResult: byId("clinic-result-rotation"),
        resultWarning: byId("clinic-result-warning"),
        generalError: byId("clinic-error"),
    },
    ready,
);
const lensFields = (prefix) => ({
    sphere: byId(`${prefix}-sphere`),
    cylinder: byId(`${prefix}-cylinder`),
    axis: byId(`${prefix}-axis`),
});
setUpOverRefractionPanel(
    {
        form: byId("over-form"),
        lens: lensFields("over-lens"),
        over: lensFields("over-over"),
        rotation: byId("over-rotation"),
        vd: byId("over-vd"),
        cylinderForm: byId("over-form-choice"),
        keepSe: byId("over-keep-se"),
        schedule: byId("over-schedule"),
        scheduleFile: byId("over-schedule-file"),
        result: byId("over-result"),
        rotationResult: byId("over-result-rotation"),
        resultWarning: byId("over-result-warning"),
        generalError: byId("over-error"),
    },
    ready,
);
setUpChartPanel(
    {
        form: byId("chart-form"),
        from: byId("chart-from"),
        to: byId("chart-to"),
        step: byId("chart-step"),
        vd: byId("chart-vd"),
        direction: byId("chart-direction"),
        schedule: byId("chart-schedule"),
        scheduleFile: byId("chart-schedule-file"),
        table: byId("chart-table"),
        download: byId("chart-download"),
        resultWarning: byId("chart-result-warning"),
        generalError: byId("chart-error"),
    },
    ready,
);
setUpKeratometryPanel(
    {
        form: byId("keratometry-form"),
        direction: byId("keratometry-direction"),
        reading: byId("keratometry-reading"),
        result: byId("keratometry-result"),
        resultWarning: byId("keratometry-result-warning"),
        generalError: byId("keratometry-error"),
    },
    ready,
);

ready.then(
    () => {
        // Calculations can run from here on; the start-up benchmark waits for this.
        document.documentElement.dataset.ready = "true";
        performance.mark("vertexcalc-ready");
    },
    (error) => {
        const notice = byId("load-error");
        notice.textContent = `The calculation could not be loaded in this browser: ${error}`;
        notice.hidden = false;
    },
);

if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(() => {
        // Without it the page still works; it just needs the network next time.
    });
}
