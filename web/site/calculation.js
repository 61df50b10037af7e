// SPDX-License-Identifier: MIT
// The calculation in WebAssembly, as the page uses it: texts go in, a text
// or an error comes out. All arithmetic happens in the C++ core; this file
// only moves UTF-8 bytes across (binding.cpp is the other side).

import createCalculationModule from "./vertexcalc.js";

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// An outcome is { ok: true, text, warnings } or { ok: false, kind, message,
// field }, where message is the text the desktop window shows, full stop
// included, and field the label of the field to blame ("" when no one
// field is). Each warning is { field, message }: a value calculated with
// but unusual, in the field so labelled, or in the result for "".
// Texts go in as strings, or as a Uint8Array for a file's bytes as they are.
const outOfMemory = { ok: false, kind: "Error", message: "Not enough memory for this text.", field: "" };

class Calculation {
    #module;

    constructor(module) {
        this.#module = module;
    }

    // CalcClPower: the contact lens power for a spectacle power and a vertex
    // distance in mm, read and written with `separator` (one character).
    //   ("-3", "14", ".") -> { ok: true, text: "-2.87907869481766" }
    clPower(spectaclePower, vertexDistance, separator) {
        return this.#call("_vertexcalc_cl_power", [spectaclePower, vertexDistance], [codePoint(separator)]);
    }

    // KeratometryText: a corneal radius in mm to its power in dioptres, or
    // with `toRadius` a power to its radius, both "EXACT UNIT (ROUNDED UNIT)".
    //   ("7.80", false, ".") -> { ok: true, text: "43.2692307692308 D (43.27 D)" }
    keratometry(reading, toRadius, separator) {
        return this.#call("_vertexcalc_keratometry", [reading], [toRadius ? 1 : 0, codePoint(separator)]);
    }

    // ClinicConversion written as clpower writes it (without --json): the
    // exact lens, the SE, and with a schedule the rounded lens and each
    // meridian's error. `request` holds the texts sphere, cylinder ("" for a
    // sphere alone), axis, rotation ("10L", "" for none), vd and newVd;
    // direction "cl", "spectacle" or "new-vd"; form "input", "minus" or
    // "plus"; keepSe; and schedule { name, bytes }: name "" for none or a
    // built-in schedule's name with bytes null, or a file's name and bytes,
    // read whatever the name.
    clinic(request, separator) {
        const { sphere, cylinder, axis, rotation, vd, newVd, direction, form, keepSe, schedule } = request;
        return this.#call(
            "_vertexcalc_clinic",
            [sphere, cylinder, axis, rotation, vd, newVd, ...scheduleTexts(schedule)],
            [isFile(schedule), ["cl", "spectacle", "new-vd"].indexOf(direction), formNumber(form), keepSe ? 1 : 0, codePoint(separator)],
        );
    }

    // OverRefractionConversion written as clpower over-refraction writes it.
    // `request` holds lens and over, each { sphere, cylinder, axis }, rotation
    // ("15L", "" for none), vd ("" for 0), form, keepSe and schedule as above.
    overRefraction(request, separator) {
        const { lens, over, rotation, vd, form, keepSe, schedule } = request;
        return this.#call(
            "_vertexcalc_over_refraction",
            [lens.sphere, lens.cylinder, lens.axis, over.sphere, over.cylinder, over.axis, rotation, vd, ...scheduleTexts(schedule)],
            [isFile(schedule), formNumber(form), keepSe ? 1 : 0, codePoint(separator)],
        );
    }

    // The chart as clpower --table FROM TO STEP VD --csv writes it, byte for
    // byte; direction "cl" or "spectacle", schedule as above.
    chart({ from, to, step, vd, direction, schedule }, separator) {
        return this.#call(
            "_vertexcalc_chart",
            [from, to, step, vd, ...scheduleTexts(schedule)],
            [isFile(schedule), direction === "spectacle" ? 1 : 0, codePoint(separator)],
        );
    }

    // Whether numbers can be written with `symbol`: true for "," and ".",
    // false for "-", a digit, a space or a text longer than one character.
    isUsableSeparator(symbol) {
        const characters = [...symbol];
        return characters.length === 1 && this.#module._vertexcalc_is_usable_separator(codePoint(symbol)) === 1;
    }

    #call(functionName, texts, numbers) {
        const module = this.#module;
        const allocated = [];
        try {
            const textArguments = [];
            for (const text of texts) {
                const bytes = typeof text === "string" ? encoder.encode(text) : text;
                const address = module._malloc(Math.max(bytes.length, 1));
                if (address === 0) {
                    return outOfMemory;
                }
                allocated.push(address);
                module.HEAPU8.set(bytes, address);
                textArguments.push(address, bytes.length);
            }
            const failed = module[functionName](...textArguments, ...numbers) !== 0;
            const start = module._vertexcalc_outcome_text();
            const text = decoder.decode(module.HEAPU8.subarray(start, start + module._vertexcalc_outcome_size()));
            if (!failed) {
                return { ok: true, text, warnings: warnings(module) };
            }
            return { ok: false, kind: cString(module, module._vertexcalc_outcome_kind()), message: text, field: cString(module, module._vertexcalc_outcome_field()) };
        } finally {
            allocated.forEach((address) => module._free(address));
        }
    }
}

function cString(module, address) {
    return decoder.decode(module.HEAPU8.subarray(address, module.HEAPU8.indexOf(0, address)));
}

function warnings(module) {
    const count = module._vertexcalc_outcome_warning_count();
    return Array.from({ length: count }, (_, index) => ({
        field: cString(module, module._vertexcalc_outcome_warning_field(index)),
        message: cString(module, module._vertexcalc_outcome_warning_message(index)),
    }));
}

// A schedule's name and file bytes as texts for the core, and whether it
// is a file's: the core then reads the bytes even under a built-in name.
function scheduleTexts({ name, bytes }) {
    return [name, bytes ?? ""];
}

function isFile({ bytes }) {
    return bytes === null ? 0 : 1;
}

function formNumber(form) {
    return ["input", "minus", "plus"].indexOf(form);
}

function codePoint(character) {
    return character.codePointAt(0);
}

// Instantiates the WebAssembly module; resolves to the calculation.
export async function loadCalculation() {
    return new Calculation(await createCalculationModule());
}
