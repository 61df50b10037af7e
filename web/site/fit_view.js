// SPDX-License-Identifier: MIT
// One eye of a fit as the Fit panel shows it: the lens to order on a card,
// every option to choose from, and the exact figures under "Details". The
// structure comes from clpower fit --json (FitJson), the texts from the
// core: the cards' (one line per option: lens, residual and blur,
// tab-separated) and the eye's details in clpower fit's table.

import { atTwoDecimals, clinicalLens } from "./clinical_lens.js";
import { t } from "./i18n.js";

// The card texts of every option, { lens, residual, blur }, eyes and
// options in the order of the fit.
//   "−4.50 −0.75 × 180\t+0.09 −0.08 × 090\t0.06\n" -> [{ lens: "−4.50 −0.75 × 180", residual: ..., blur: "0.06" }]
export function cardTexts(cards) {
    return cards
        .split("\n")
        .filter((line) => line !== "")
        .map((line) => {
            const [lens, residual, blur] = line.split("\t");
            return { lens, residual, blur };
        });
}

// The details of the eye called `eyeName` in clpower fit's text: its block
// from "Right eye: spectacle lens ..." to the blank line after it.
export function eyeDetails(fitText, eyeName) {
    return fitText.split("\n\n").find((block) => block.startsWith(`${eyeName}: spectacle lens `)) ?? "";
}

// The lens types FitJson names, in the page's language.
const typeNames = {
    "spherical soft": () => t("fit.type.sphericalSoft"),
    "toric soft": () => t("fit.type.toricSoft"),
    "spherical GP": () => t("fit.type.sphericalGp"),
};
const typeName = (name) => typeNames[name]?.() ?? name;

function typeLine(option) {
    const named = { name: typeName(option.name), schedule: option.schedule };
    return option.gp ? t("fit.lensTypeGp", { ...named, baseCurve: option.gp.base_curve_text }) : t("fit.lensType", named);
}

// Puts option `index` of `eye` of FitJson, with its `texts` (see
// cardTexts), on the card in `elements` ({ lens, type, residual, outside,
// advice, warnings }), the lens in the notation it is ordered by: with the
// reason it is advised, when it is, and what a fitter must know before
// ordering it, a lens clamped to its schedule's end first.
export function showLensCard(elements, eye, index, texts) {
    const option = eye.options[index];
    elements.lens.textContent = clinicalLens(texts.lens);
    elements.type.textContent = typeLine(option);
    elements.residual.textContent = t("fit.residual", { residual: texts.residual, blur: texts.blur });
    elements.outside.hidden = option.in_schedule;
    elements.advice.hidden = index !== eye.best;
    elements.advice.textContent = index === eye.best ? t("fit.advised", { reason: eye.advice.text }) : "";
    elements.warnings.replaceChildren(
        ...option.warnings.map((warning) => {
            const item = document.createElement("li");
            item.textContent = warning.message;
            return item;
        }),
    );
    elements.warnings.hidden = option.warnings.length === 0;
}

// Shows `eye` of FitJson in `elements` ({ section, options, figures, details } and
// the card's) with option `chosen` on the card; `texts` are its options'
// card texts and `details` its block of clpower fit's text, shown to two
// decimals in `figures` and as written in `details`. The options
// are radio buttons named `name`; picking one calls `choose(index)`.
export function showEyeFit(elements, { eye, texts, details, chosen }, name, choose) {
    showLensCard(elements, eye, chosen, texts[chosen]);
    const legend = elements.options.querySelector("legend");
    elements.options.replaceChildren(legend);
    eye.options.forEach((option, index) => {
        const label = document.createElement("label");
        label.className = "fit-option";
        const radio = document.createElement("input");
        radio.type = "radio";
        radio.name = name;
        radio.value = String(index);
        radio.checked = index === chosen;
        radio.addEventListener("change", () => choose(index));
        const notes = [
            t("fit.option", { name: typeName(option.name), lens: clinicalLens(texts[index].lens), blur: texts[index].blur }),
            ...(index === eye.best ? [t("fit.advisedOption")] : []),
            ...(option.in_schedule ? [] : [t("fit.optionOutsideStock")]),
        ];
        label.append(radio, ` ${notes.join(", ")}`);
        elements.options.append(label);
    });
    elements.figures.textContent = atTwoDecimals(details);
    elements.details.textContent = details;
    elements.section.hidden = false;
}
