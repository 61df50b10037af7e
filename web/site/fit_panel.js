// SPDX-License-Identifier: MIT
// The Fit panel: both eyes at one vertex distance, each prescription typed
// on one line and echoed back as its parts, every lens type that applies
// with the least blurred one on a card, and the order to copy, print or
// download as a FHIR VisionPrescription. clpower fit gives the same texts.
// Prescriptions stay in the page: nothing is stored or sent.

import { clinicalLens } from "./clinical_lens.js";
import { cardTexts, eyeDetails, showEyeFit, showLensCard } from "./fit_view.js";
import { t } from "./i18n.js";
import { normalisedNumber } from "./number_entry.js";
import { setUpCalculationForm } from "./panel_form.js";
import { shownMessage } from "./shown_message.js";

const sides = ["right", "left"];
// The eyes as the core names their fields.
const eyeNames = { right: "Right eye", left: "Left eye" };

// Today as FHIR dates it, in the fitter's time zone: "2026-12-17".
function today(now = new Date()) {
    const two = (number) => String(number).padStart(2, "0");
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

// The schedules of the three lens types for the one the fitter chose, as
// clpower fit --schedule NAME takes them: NAME for the toric lens, the
// core's choice beside it for the spherical one (""), the GP schedule for
// the rigid lens.
function schedulesFor(name) {
    return { spherical: "", toric: name, gp: "gp" };
}

// A document read may be up to this long; one byte more lets the core
// refuse a longer one for its length without reading it all.
const maxFhirBytes = 1_000_000;

// `elements` holds the page's decimalSymbol choice, the form and its
// inputs vd, schedule, cylinderForm, keepSe, open (the FHIR file input),
// openButton and documentNote; for each side, right and left,
// { prescription, parts, keratometry, baseCurve, rotation } and the
// result's { section, lens, type, residual, outside, options, details };
// the results box, text, order, copy, print, download, actionError,
// actionDone, resultWarning, generalError, openError and announcement
// (the live region that says the lenses to order); and the FHIR
// dialog { dialog, form, patient, prescriber, cancel }.
export function setUpFitPanel(elements, ready) {
    const { form, vd, schedule, cylinderForm, keepSe, results, text, order } = elements;
    let shown = null; // { request, date, json, texts } of the fit on show
    let asked = null; // { request, date } of the fit being calculated
    let opened = null; // { source, patient, prescriber, extras } of the FHIR document opened

    // What an opened spectacle document holds that a contact lens leaves
    // out, said by the fit: each eye's add and prism.
    const extras = () => opened?.extras ?? { adds: { right: "", left: "" }, prisms: { right: false, left: false } };
    const request = (separator) => ({
        right: eyeTexts(elements.right),
        left: eyeTexts(elements.left),
        extras: extras(),
        vd: normalisedNumber(vd.value, separator),
        schedules: schedulesFor(schedule.value),
        form: cylinderForm.value,
        keepSe: keepSe.checked,
        chosen: { right: -1, left: -1 },
    });

    // A failed fit leaves the last one on show, and its request.
    const showFit = (outcome) => {
        const json = JSON.parse(outcome.parts.json);
        const texts = cardTexts(outcome.parts.cards);
        shown = { ...asked, json, texts: {} };
        text.value = outcome.text;
        order.textContent = outcome.parts.order;
        let first = 0;
        for (const eye of json.eyes) {
            const side = eye.eye;
            shown.texts[side] = texts.slice(first, first + eye.options.length);
            first += eye.options.length;
        }
        const announced = [];
        for (const side of sides) {
            const eye = json.eyes.find((each) => each.eye === side);
            const view = elements[side].result;
            if (eye) {
                const picked = shown.request.chosen[side];
                const chosen = picked < 0 ? eye.best : picked;
                const details = eyeDetails(outcome.text, eyeNames[side]);
                showEyeFit(view, { eye, texts: shown.texts[side], details, chosen }, `fit-${side}-option`, (index) => choose(side, index));
                announced.push(t(`fit.announce.${side}`, { lens: clinicalLens(shown.texts[side][chosen].lens) }));
            } else {
                view.section.hidden = true;
            }
        }
        results.hidden = false;
        elements.announcement.textContent = announced.join(" ");
    };

    // Another option ordered for one eye: its card and the order follow;
    // the list of options stays as it is, with the focus in it.
    const choose = async (side, index) => {
        const { calculation, decimalSymbol } = await ready;
        shown.request.chosen[side] = index;
        const outcome = calculation.fit(shown.request, shown.date, decimalSymbol.pageSymbol());
        if (!outcome.ok) {
            elements.actionError.textContent = shownMessage(outcome.message);
            return;
        }
        order.textContent = outcome.parts.order;
        const eye = shown.json.eyes.find((each) => each.eye === side);
        showLensCard(elements[side].result, eye, index, shown.texts[side][index]);
    };

    setSchedule(schedule, "soft-toric");
    const fields = { "Vertex distance": vd };
    for (const side of sides) {
        const eye = elements[side];
        const name = eyeNames[side];
        Object.assign(fields, {
            [name]: eye.prescription,
            [`${name} K`]: eye.keratometry,
            [`${name} base curve`]: eye.baseCurve,
            [`${name} rotation`]: eye.rotation,
        });
        echoParts(eye, name, elements.decimalSymbol, ready);
        fillBothEyes(eye.prescription, elements, ready);
    }
    const prescriptionReadable = (side) => (text, { calculation, decimalSymbol }) =>
        calculation.prescriptionParts(text, eyeNames[side], decimalSymbol.pageSymbol()).ok;
    setUpCalculationForm(
        form,
        {
            fields,
            checks: { [eyeNames.right]: prescriptionReadable("right"), [eyeNames.left]: prescriptionReadable("left") },
            // While typing, a fit waits for a prescription of at least one eye.
            complete: () => sides.some((side) => elements[side].prescription.value.trim() !== ""),
            generalError: elements.generalError,
            resultWarning: elements.resultWarning,
            results,
            calculate: ({ calculation, decimalSymbol }) => {
                elements.actionError.textContent = "";
                elements.actionDone.textContent = "";
                asked = { request: request(decimalSymbol.pageSymbol()), date: today() };
                return calculation.fit(asked.request, asked.date, decimalSymbol.pageSymbol());
            },
            show: (_, outcome) => showFit(outcome),
        },
        ready,
    );

    // An order of fields since changed is not to be copied, printed or sent;
    // one with a lens clamped to its schedule's end only once the fitter
    // has seen that lens and confirmed it.
    for (const action of [elements.copy, elements.print, elements.download]) {
        action.addEventListener("click", (event) => {
            if (results.hasAttribute("data-stale")) {
                event.stopImmediatePropagation();
                elements.actionDone.textContent = "";
                elements.actionError.textContent = t("fit.staleOrder");
                return;
            }
            const outside = outsideLenses(shown);
            if (outside.length > 0 && !window.confirm(t("fit.confirmOutside", { lenses: outside.join("\n") }))) {
                event.stopImmediatePropagation();
            }
        });
    }
    elements.copy.addEventListener("click", async () => {
        elements.actionError.textContent = "";
        try {
            await navigator.clipboard.writeText(order.textContent);
            elements.actionDone.textContent = t("fit.copied");
        } catch {
            elements.actionError.textContent = t("fit.copyRefused");
        }
    });
    elements.print.addEventListener("click", () => window.print());

    // A contact lens prescription opened is an order already: shown as it
    // is, with nothing to fit, choose or write again.
    const showContactOrder = (outcome) => {
        shown = null;
        opened = null;
        text.value = outcome.text;
        order.textContent = outcome.text;
        for (const side of sides) {
            elements[side].result.section.hidden = true;
        }
        results.removeAttribute("data-stale");
        results.hidden = false;
        elements.announcement.textContent = t("fit.contactOpened");
    };

    setUpFhirDownload(elements, ready, () => ({ shown, opened }));
    setUpFhirOpening(elements, ready, {
        spectacles: (read) => {
            opened = read;
            form.requestSubmit();
        },
        contactLenses: showContactOrder,
    });
}

// The words of each lens ordered in `shown` that lies outside its schedule.
function outsideLenses(shown) {
    return (shown?.json.eyes ?? []).flatMap((eye) => {
        const picked = shown.request.chosen[eye.eye];
        const option = eye.options[picked < 0 ? eye.best : picked];
        return option.warnings.filter((warning) => warning.kind === "outside_schedule").map((warning) => warning.message);
    });
}

function eyeTexts(eye) {
    return {
        prescription: eye.prescription.value,
        keratometry: eye.keratometry.value,
        baseCurve: eye.baseCurve.value,
        rotation: eye.rotation.value,
    };
}

function setSchedule(select, name) {
    if ([...select.options].some((option) => option.value === name)) {
        select.value = name;
    }
}

// A line holding both eyes' prescriptions, pasted or typed into either
// eye's field, fills both fields once it is in: each eye's own field then
// holds its lens, as the core reads the line. A line of one eye stays as
// typed, for the field's own reader.
function fillBothEyes(input, elements, ready) {
    const fill = async () => {
        const { calculation, decimalSymbol } = await ready;
        const outcome = calculation.eyesNotation(input.value, decimalSymbol.pageSymbol());
        if (!outcome.ok || outcome.parts.right === "" || outcome.parts.left === "") {
            return;
        }
        for (const side of sides) {
            elements[side].prescription.value = outcome.parts[side];
            elements[side].prescription.dispatchEvent(new Event("input", { bubbles: true }));
        }
    };
    input.addEventListener("change", fill);
    input.addEventListener("input", (event) => {
        if (event.inputType === "insertFromPaste" || event.inputType === "insertFromDrop") {
            fill();
        }
    });
}

// The core's echo of a prescription's parts, "sphere −4.75, cylinder
// −1.75, axis 180", with the parts named in the page's language.
const partNames = { sphere: () => t("fit.parts.sphere"), cylinder: () => t("fit.parts.cylinder"), axis: () => t("fit.parts.axis") };
const partsInWords = (text) => text.replace(/\b(sphere|cylinder|axis)\b/g, (word) => partNames[word]());

// While a prescription is typed, its parts as the core reads them, or
// why it cannot read them, so a typo shows at once; written again in a
// decimal symbol chosen in `symbolChoice`.
function echoParts(eye, name, symbolChoice, ready) {
    const echo = async () => {
        const { calculation, decimalSymbol } = await ready;
        const typed = eye.prescription.value;
        if (typed.trim() === "") {
            eye.parts.textContent = "";
            return;
        }
        const outcome = calculation.prescriptionParts(typed, name, decimalSymbol.pageSymbol());
        eye.parts.textContent = outcome.ok ? partsInWords(outcome.text) : shownMessage(outcome.message);
        eye.parts.classList.toggle("invalid", !outcome.ok);
    };
    eye.prescription.addEventListener("input", echo);
    symbolChoice.addEventListener("change", echo);
    ready.then(echo, () => {});
}

// Download FHIR: the contact lens prescription of the fit on show as a
// .json file made in the page. Its patient and prescriber come from the
// document opened, or the fitter types them in the dialog.
function setUpFhirDownload(elements, ready, current) {
    const { dialog, form, patient, prescriber, cancel } = elements.fhir;
    const save = async (references) => {
        const { calculation, decimalSymbol } = await ready;
        const { shown } = current();
        // Only a confirmed order reaches here (see the actions' first listener).
        const outcome = calculation.fitFhir(shown.request, references, true, shown.date, decimalSymbol.pageSymbol());
        if (!outcome.ok) {
            return outcome;
        }
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([outcome.text], { type: "application/fhir+json" }));
        link.download = `contact-lens-prescription-${shown.date}.json`;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
        elements.actionDone.textContent = t("fit.fhirDownloaded");
        return outcome;
    };

    elements.download.addEventListener("click", async () => {
        elements.actionError.textContent = "";
        elements.actionDone.textContent = "";
        const { shown, opened } = current();
        if (!shown) {
            elements.actionError.textContent = t("fit.contactNotWritten");
            return;
        }
        if (opened && opened.patient !== "" && opened.prescriber !== "") {
            const outcome = await save({ patient: opened.patient, prescriber: opened.prescriber, asJson: true });
            if (!outcome.ok) {
                elements.actionError.textContent = shownMessage(outcome.message);
            }
            return;
        }
        for (const input of [patient, prescriber]) {
            setError(input, "");
        }
        dialog.showModal();
    });
    cancel.addEventListener("click", (event) => {
        event.preventDefault();
        dialog.close();
    });
    form.addEventListener("submit", async (event) => {
        event.preventDefault();
        const missing = [patient, prescriber].filter((input) => input.value.trim() === "");
        for (const input of [patient, prescriber]) {
            const needed = input === patient ? "fit.fhirNeedsPatient" : "fit.fhirNeedsPrescriber";
            setError(input, missing.includes(input) ? t(needed) : "");
        }
        if (missing.length > 0) {
            missing[0].focus();
            return;
        }
        const outcome = await save({ patient: patient.value.trim(), prescriber: prescriber.value.trim(), asJson: false });
        if (outcome.ok) {
            dialog.close();
        } else {
            setError(/prescriber/.test(outcome.message) ? prescriber : patient, shownMessage(outcome.message));
        }
    });
}

function setError(input, message) {
    const element = document.getElementById(input.getAttribute("aria-describedby").split(" ")[0]);
    element.textContent = message;
    if (message === "") {
        input.removeAttribute("aria-invalid");
    } else {
        input.setAttribute("aria-invalid", "true");
    }
}

// Open FHIR: a spectacle VisionPrescription from the device, read by the
// core, into the prescription fields; the other fields of the eyes are the
// last patient's and are cleared. Calls `opened.spectacles(document)` after
// filling. A contact lens one, as the page writes it, goes to
// `opened.contactLenses(outcome)`, its order at the vertex distance typed.
function setUpFhirOpening(elements, ready, opened) {
    const { open, openButton, openError, documentNote, vd } = elements;
    openButton.addEventListener("click", () => open.click());
    open.addEventListener("change", async () => {
        const [file] = open.files;
        open.value = "";
        if (!file) {
            return;
        }
        openError.textContent = "";
        const { calculation, decimalSymbol } = await ready;
        const bytes = new Uint8Array(await file.slice(0, maxFhirBytes + 1).arrayBuffer());
        const separator = decimalSymbol.pageSymbol();
        const outcome = calculation.readFhir(bytes, file.name, normalisedNumber(vd.value, separator), separator);
        if (!outcome.ok) {
            openError.textContent = shownMessage(outcome.message);
            return;
        }
        const { parts } = outcome;
        if (parts.product === "contact") {
            documentNote.textContent = t("fit.readContactFrom", { file: file.name });
            opened.contactLenses(outcome);
            return;
        }
        for (const side of sides) {
            const eye = elements[side];
            eye.prescription.value = parts[side];
            for (const input of [eye.keratometry, eye.baseCurve, eye.rotation]) {
                input.value = "";
            }
            eye.prescription.dispatchEvent(new Event("input"));
        }
        documentNote.textContent = t("fit.readFrom", { file: file.name });
        opened.spectacles({
            source: file.name,
            patient: parts.patient,
            prescriber: parts.prescriber,
            extras: {
                adds: { right: parts["add right"], left: parts["add left"] },
                prisms: { right: parts["prism right"] !== "", left: parts["prism left"] !== "" },
            },
        });
    });
}
