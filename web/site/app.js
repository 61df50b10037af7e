// SPDX-License-Identifier: MIT
// Starts the page: loads the calculation, wires the panels and registers
// the service worker that keeps the site for offline use.

import { loadCalculation } from "./calculation.js";
import { DecimalSymbol } from "./decimal_symbol.js";
import { ErrorDialog } from "./error_dialog.js";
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
