// SPDX-License-Identifier: MIT
// Starts the page: loads the calculation, wires the panels and registers
// the service worker that keeps the site for offline use.

import { loadCalculation } from "./calculation.js";
import { setUpChartPanel } from "./chart_panel.js";
import { DecimalSymbol, languageDecimalSymbol } from "./decimal_symbol.js";
import { setUpEntryFields } from "./entry_fields.js";
import { ErrorDialog } from "./error_dialog.js";
import { setUpFitPanel } from "./fit_panel.js";
import { loadPageLanguage, setUpLanguagePicker, t, translate } from "./i18n.js";
import { setUpKeratometryPanel } from "./keratometry_panel.js";
import { setUpOverRefractionPanel } from "./over_refraction_panel.js";
import { setUpPrintTitles } from "./print_title.js";
import { setUpTabs } from "./tabs.js";
import { setUpVertexPanel } from "./vertex_panel.js";

const byId = (id) => document.getElementById(id);

// The page runs this script as soon as it has it, while the document may
// still be parsing: the imports above have started compiling the
// calculation and fetching the page language's texts; the panels are wired
// once the document is whole.
if (document.readyState === "loading") {
    await new Promise((resolve) => document.addEventListener("DOMContentLoaded", resolve, { once: true }));
}

// A browser's first use of Intl loads its locale data, tens of milliseconds
// of the page's thread: spent now, while the calculation compiles and the
// texts download, rather than after them, when the decimal symbol is read.
languageDecimalSymbol(navigator.languages);

// The calculation compiles while the page's language is fetched.
const ready = Promise.all([loadCalculation(), loadPageLanguage().then(() => translate())]).then(([calculation]) => ({
    calculation,
    decimalSymbol: new DecimalSymbol(byId("decimal-symbol"), byId("decimal-symbol-browser"), (symbol) =>
        calculation.isUsableSeparator(symbol)),
}));
const errorDialog = new ErrorDialog(byId("error-dialog"), byId("error-dialog-message"));

setUpTabs(document.querySelector('[role="tablist"]'));
setUpLanguagePicker(byId("language"));
setUpPrintTitles();
setUpVertexPanel(
    {
        form: byId("vertex-form"),
        spectaclePower: byId("spectacle-power"),
        vertexDistance: byId("vertex-distance"),
        result: byId("cl-power"),
        announcement: byId("cl-power-announcement"),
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
        advice: byId(`fit-${side}-advice`),
        warnings: byId(`fit-${side}-warnings`),
        options: byId(`fit-${side}-options`),
        figures: byId(`fit-${side}-figures`),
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
        announcement: byId("fit-announcement"),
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
        results: byId("over-results"),
        report: {
            lead: byId("over-lead"),
            note: byId("over-lead-note"),
            rotation: byId("over-result-rotation"),
            details: byId("over-details"),
            result: byId("over-result"),
        },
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
        results: byId("chart-table"),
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
        results: byId("keratometry-results"),
        lead: byId("keratometry-lead"),
        result: byId("keratometry-result"),
        resultWarning: byId("keratometry-result-warning"),
        generalError: byId("keratometry-error"),
    },
    ready,
);

for (const form of ["fit-form", "over-form", "chart-form", "keratometry-form"]) {
    setUpEntryFields(byId(form), byId("decimal-symbol"), ready);
}

// Until the calculation and the page's language are in, every calculation
// button but the first panel's (a click there waits for them) does nothing
// and says, in the page's language once that is in, that it is getting
// ready: translate() writes that text while the button names its key.
const gettingReady = new Map(
    [...document.querySelectorAll('.clinic-form [type="submit"]')].map((button) => {
        const label = { key: button.dataset.i18n, text: button.textContent };
        button.dataset.i18n = "app.gettingReady";
        button.setAttribute("aria-disabled", "true");
        return [button, label];
    }),
);
document.addEventListener(
    "submit",
    (event) => {
        if (gettingReady.has(event.submitter)) {
            event.preventDefault();
            event.stopImmediatePropagation();
        }
    },
    { capture: true },
);

function showReady() {
    for (const [button, { key, text }] of gettingReady) {
        button.removeAttribute("aria-disabled");
        if (key === undefined) {
            delete button.dataset.i18n;
            button.textContent = text;
        } else {
            button.dataset.i18n = key;
            button.textContent = t(key);
        }
    }
    gettingReady.clear();
}

ready.then(
    () => {
        showReady();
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

// Registered once the page is ready: the worker's install asks about every
// file, and on a slow connection those requests would queue beside the page's.
if ("serviceWorker" in navigator) {
    ready
        .then(() => navigator.serviceWorker.register("sw.js"))
        .catch(() => {
            // Without it the page still works; it just needs the network next time.
        });
}
