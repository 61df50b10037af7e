// SPDX-License-Identifier: MIT
// The printed page of a panel: the panel on show alone, under a heading that
// says what it is and what it was worked out with (vertex distance,
// schedule, date), so that a sheet filed away still explains itself. The
// heading is filled from the panel's fields as printing starts; the chart's
// CSV starts with the same facts.

import { currentLanguage, t } from "./i18n.js";

// The printable panels by id: the catalogue key of what each is and the ids
// of the fields its facts come from. The fit prints its order, which names
// its own facts.
const printablePanels = {
    "panel-over": { title: "print.overRefraction", vd: "over-vd", schedule: "over-schedule" },
    "panel-chart": { title: "print.chart", vd: "chart-vd", direction: "chart-direction", schedule: "chart-schedule" },
    "panel-keratometry": { title: "print.keratometry" },
};

const directionKeys = { cl: "print.toContactLens", spectacle: "print.toSpectacle" };

// The schedule as the result names it: a built-in one by its name, a file by
// its file name.
function scheduleName(select) {
    if (select.value === "") {
        return t("print.noSchedule");
    }
    if (select.value === "file") {
        const file = document.getElementById(`${select.id}-file`).files[0];
        return file ? file.name : t("print.noSchedule");
    }
    return select.value;
}

// What panel `panelId` is and its facts as [label, value] pairs, as its
// fields now hold them, dated `date` in the page's language; null for a
// panel that prints no heading.
//   ("panel-chart") -> { title: "Vertex distance chart", facts: [["Vertex distance", "12 mm"],
//                        ["Direction", "Spectacle to contact lens"], ["Schedule", "soft"], ["Date", "17 December 2026"]] }
export function panelFacts(panelId, date = new Date()) {
    const panel = printablePanels[panelId];
    if (!panel) {
        return null;
    }
    const byId = (id) => document.getElementById(id);
    const facts = [];
    if (panel.vd) {
        // An empty optional distance is 0, as the calculation reads it.
        facts.push([t("print.vertexDistance"), `${byId(panel.vd).value.trim() || "0"} mm`]);
    }
    if (panel.direction) {
        facts.push([t("print.direction"), t(directionKeys[byId(panel.direction).value])]);
    }
    if (panel.schedule) {
        facts.push([t("print.schedule"), scheduleName(byId(panel.schedule))]);
    }
    facts.push([t("print.date"), new Intl.DateTimeFormat(currentLanguage(), { dateStyle: "long" }).format(date)]);
    return { title: t(panel.title), facts };
}

// The heading printed above `panel`, made the first time it prints.
function printTitle(panel) {
    let title = panel.querySelector(":scope > .print-title");
    if (!title) {
        title = document.createElement("header");
        title.className = "print-title";
        panel.prepend(title);
    }
    return title;
}

function fillPrintTitle(panel) {
    const described = panelFacts(panel.id);
    if (!described) {
        return;
    }
    const heading = document.createElement("h2");
    heading.textContent = described.title;
    const list = document.createElement("dl");
    for (const [label, value] of described.facts) {
        const term = document.createElement("dt");
        term.textContent = label;
        const detail = document.createElement("dd");
        detail.textContent = value;
        list.append(term, detail);
    }
    printTitle(panel).replaceChildren(heading, list);
}

// Before each print, titles the panel on show (the one tabpanel not hidden).
export function setUpPrintTitles() {
    window.addEventListener("beforeprint", () => {
        const shown = document.querySelector('[role="tabpanel"]:not([hidden])');
        if (shown) {
            fillPrintTitle(shown);
        }
    });
}
