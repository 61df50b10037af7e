// SPDX-License-Identifier: MIT
// One eye of a fit as the Fit panel shows it, from the eye's entry in
// clpower fit --json (FitJson): the lens to order on a card, every option
// to choose from, and the exact figures under "Details".

// The option's lens type and schedule as one line: "toric soft, soft-toric".
function typeLine(option) {
    return option.schedule ? `${option.type}, ${option.schedule}` : option.type;
}

// "blur 0.25 D": the residual's blur, the number as the core wrote it.
function residualLine(option) {
    return `Residual ${option.residual}, blur ${option.blur} D`;
}

function isOutside(option) {
    return option.sphereOutside === true || option.cylinderOutside === true;
}

// The option's own figures, one "name: value" a line, nested ones under
// their parent's name ("gp.baseCurve: 7.8"), the ones on the card left out.
function detailLines(value, prefix = "") {
    if (value === null || typeof value !== "object") {
        return [`${prefix}: ${value}`];
    }
    return Object.entries(value).flatMap(([key, inner]) => detailLines(inner, prefix === "" ? key : `${prefix}.${key}`));
}

// Puts `option` on the card in `elements` ({ lens, type, residual, outside }).
export function showLensCard(elements, option) {
    elements.lens.textContent = option.lens;
    elements.type.textContent = typeLine(option);
    elements.residual.textContent = residualLine(option);
    elements.outside.hidden = !isOutside(option);
}

// Shows `eye` ({ options, best }) in `elements` ({ section, options,
// details } and the card's) with option `chosen` on the card. The options
// are radio buttons named `name`; picking one calls `choose(index)`.
export function showEyeFit(elements, eye, chosen, name, choose) {
    showLensCard(elements, eye.options[chosen]);

    const legend = elements.options.querySelector("legend");
    elements.options.replaceChildren(legend);
    eye.options.forEach((each, index) => {
        const label = document.createElement("label");
        label.className = "fit-option";
        const radio = document.createElement("input");
        radio.type = "radio";
        radio.name = name;
        radio.value = String(index);
        radio.checked = index === chosen;
        radio.addEventListener("change", () => choose(index));
        const best = index === eye.best ? " (least blur)" : "";
        const outside = isOutside(each) ? ", outside the stock range" : "";
        label.append(radio, ` ${each.type}: ${each.lens}, blur ${each.blur} D${best}${outside}`);
        elements.options.append(label);
    });

    elements.details.textContent = eye.options
        .map((each) => [typeLine(each), ...detailLines(each).map((line) => `  ${line}`)].join("\n"))
        .join("\n\n");
    elements.section.hidden = false;
}
