// SPDX-License-Identifier: MIT
// Starts the page: loads the calculation, wires the panels and registers
// the service worker that keeps the site for offline use.

import { loadCalculation } from "./calculation.js";
import { setUpChartPanel } from "./chart_panel.js";
import { DecimalSymbol } from "./decimal_symbol.js";
import { ErrorDialog } from "./error_dialog.js";
import { setUpFitPanel } from "./fit_panel.js";
import { loadPageLanguage, translate } from "./i18n.js";
import { setUpKeratometryPanel } from "./keratometry_panel.js";
import { setUpOverRefractionPanel } from "./over_refraction_panel.js";
import { setUpPrintTitles } from "./print_title.js";
import { setUpTabs } from "./tabs.js";
import { setUpVertexPanel } from "./vertex_panel.js";

const byId = (id) => document.getElementById(id);

// The calculation compiles while the page's language is fetched.
const ready = Promise.all([loadCalculation(), loadPageLanguage().then(() => translate())]).then(([calculation]) => ({
    calculation,
    decimalSymbol: new DecimalSymbol(byId("decimal-symbol"), byId("decimal-symbol-browser"), (symbol) =>
        calculation.isUsableSeparator(symbol)),
}));
const errorDialog = new ErrorDialog(byId("error-dialog"), byId("error-dialog-message"));

setUpTabs(document.querySelector('[role="tablist"]'));
setUpPrintTitles();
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

const fitEye = (side) => ({
    prescription: byId(`fit-${side}-rx`),
    parts: byId(`fit-${side}-rx-parts`),
    keratometry: byId(`fit-${side}-k`),
    baseCurve: byId(`fit-${side}-base-curve`),
    rotation: byId(`fit-${side}-rotation`),
    result: {
        section: byId(`fit-${side}-result`),
        lens: byId(`fit-${side}-lens`),
        type: byId(`fit-${side}-type`),
        residual: byId(`fit-${side}-residual`),
        outside: byId(`fit-${side}-outside`),
        options: byId(`fit-${side}-options`),
        details: byId(`fit-${side}-details`),
    },
});
setUpFitPanel(
    {
        decimalSymbol: byId("decimal-symbol"),
        form: byId("fit-form"),
        vd: byId("fit-vd"),
        schedule: byId("fit-schedule"),
        cylinderForm: byId("fit-form-choice"),
        keepSe: byId("fit-keep-se"),
        right: fitEye("right"),
        left: fitEye("left"),
        open: byId("fit-open"),
        openButton: byId("fit-open-button"),
        openError: byId("fit-open-error"),
        documentNote: byId("fit-document"),
        results: byId("fit-results"),
        text: byId("fit-text"),
        order: byId("fit-order"),
        copy: byId("fit-copy"),
        print: byId("fit-print"),
        download: byId("fit-download"),
        actionError: byId("fit-action-error"),
        actionDone: byId("fit-action-done"),
        resultWarning: byId("fit-result-warning"),
        generalError: byId("fit-error"),
        fhir: {
            dialog: byId("fhir-dialog"),
            form: byId("fhir-form"),
            patient: byId("fhir-patient"),
            prescriber: byId("fhir-prescriber"),
            cancel: byId("fhir-cancel"),
        },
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
