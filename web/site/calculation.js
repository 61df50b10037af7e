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
// A call that gives more texts than one gives them as parts, { name: text }.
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

    // A keratometer reading as clpower keratometry converts it, by `mode`:
    // "power", a corneal radius in mm to its power in dioptres; "radius", a
    // power to its radius, both "EXACT UNIT (ROUNDED UNIT)"; "pair", both
    // readings with their meridians to their powers and the corneal
    // astigmatism, as clpower keratometry R1 R2 --meridians M1 M2 writes them.
    //   ("7.80", "power", ".") -> { ok: true, text: "43.2692307692308 D (43.27 D)" }
    //   ("7.80/7.50@180", "pair", ".") -> { ok: true, text: "43.2692307692308 D (43.27 D) at 180\n..." }
    keratometry(reading, mode, separator) {
        return this.#call("_vertexcalc_keratometry", [reading], [["power", "radius", "pair"].indexOf(mode), codePoint(separator)]);
    }

    // OverRefractionConversion written as clpower over-refraction writes it.
    // `request` holds lens and over, each { sphere, cylinder, axis }; rotation
    // ("15L", "" for none); vd ("" for 0); form "minus" or "plus"; keepSe;
    // and schedule { name, bytes }: name "" for none or a built-in
    // schedule's name with bytes null, or a file's name and bytes, read
    // whatever the name.
    overRefraction(request, separator) {
        const { lens, over, rotation, vd, form, keepSe, schedule } = request;
        return this.#call(
            "_vertexcalc_over_refraction",
            [lens.sphere, lens.cylinder, lens.axis, over.sphere, over.cylinder, over.axis, rotation, vd, ...scheduleTexts(schedule)],
            [isFile(schedule), formNumber(form), keepSe ? 1 : 0, codePoint(separator)],
        );
    }

    // The chart as clpower --table FROM TO STEP VD --csv writes it, byte for
    // byte, or with `delimiter` ";" as --csv-semicolon writes it after its
    // byte-order mark; direction "cl" or "spectacle", schedule as above.
    chart({ from, to, step, vd, direction, schedule }, delimiter, separator) {
        return this.#call(
            "_vertexcalc_chart",
            [from, to, step, vd, ...scheduleTexts(schedule)],
            [isFile(schedule), direction === "spectacle" ? 1 : 0, delimiter === ";" ? 1 : 0, codePoint(separator)],
        );
    }

    // The fit of both eyes as clpower fit gives it: text its table (FitText),
    // parts.json its --json (FitJson) and parts.order the order (OrderText)
    // dated `date` ("2026-12-17") with the options chosen. `request` holds
    // right and left, each { prescription, keratometry, baseCurve, rotation }
    // (all "" for an eye not fitted); extras { adds: { right, left }, prisms:
    // { right, left } } of a spectacle document opened (adds "" for none,
    // prisms true or false); vd; schedules { spherical, toric, gp },
    // built-in names, "" for none; form "minus" or "plus"; keepSe; chosen
    // { right, left }, option indices, -1 for an eye's best.
    //   ({ right: { prescription: "-4.75 -1.75 x 180", ... }, ... }, "2026-12-17", ".")
    //     -> { ok: true, text: "...", parts: { json: "{...}", order: "..." } }
    fit(request, date, separator) {
        const { right, left, extras, vd, schedules, form, keepSe, chosen } = request;
        const eye = ({ prescription, keratometry, baseCurve, rotation }) => [prescription, keratometry, baseCurve, rotation];
        return this.#call(
            "_vertexcalc_fit",
            [...eye(right), ...eye(left), extras.adds.right, extras.adds.left, vd, schedules.spherical, schedules.toric, schedules.gp, date],
            [chosen.right, chosen.left, formNumber(form), keepSe ? 1 : 0, extras.prisms.right ? 1 : 0, extras.prisms.left ? 1 : 0, codePoint(separator)],
        );
    }

    // The contact lens VisionPrescription of `request`'s fit (as fit above),
    // dated `date`: references { patient, prescriber, asJson } (typed
    // references such as "Patient/123", or with asJson the JSON texts read
    // from a document); a lens outside its schedule only with acceptOutside.
    fitFhir(request, references, acceptOutside, date, separator) {
        const fitted = this.fit(request, date, separator);
        if (!fitted.ok) {
            return fitted;
        }
        const { chosen } = request;
        return this.#call(
            "_vertexcalc_fit_fhir",
            [references.patient, references.prescriber, date],
            [chosen.right, chosen.left, references.asJson ? 1 : 0, acceptOutside ? 1 : 0],
        );
    }

    // A VisionPrescription's bytes from the file `source`, parts.product
    // "lens" or "contact". A spectacle one as the fields: parts right and
    // left (clinical notation, "" for an eye not in it), "add right", "add
    // left", "prism right", "prism left", patient and prescriber (JSON
    // texts), each "" when the document has none. A contact lens one as its
    // order, text the order with each lens at the spectacle plane of `vd`.
    readFhir(bytes, source, vd, separator) {
        return this.#call("_vertexcalc_read_fhir", [bytes, source, vd], [codePoint(separator)]);
    }

    // A line of both eyes' prescriptions ("OD -4.75 -1.75 x 180 OS -5.25
    // -0.50 x 10") as parts right and left in clinical notation, "" for an
    // eye it does not write.
    eyesNotation(text, separator) {
        return this.#call("_vertexcalc_eyes_notation", [text], [codePoint(separator)]);
    }

    // A one-line prescription in the field `name` as its parts.
    //   ("-4.75 -1.75 x 180", "Right eye", ".") -> { ok: true, text: "sphere −4.75, cylinder −1.75, axis 180" }
    prescriptionParts(text, name, separator) {
        return this.#call("_vertexcalc_prescription_parts", [text, name], [codePoint(separator)]);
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
                return { ok: true, text, warnings: warnings(module), parts: parts(module) };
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

function parts(module) {
    const count = module._vertexcalc_outcome_part_count();
    return Object.fromEntries(
        Array.from({ length: count }, (_, index) => {
            const start = module._vertexcalc_outcome_part_text(index);
            const text = decoder.decode(module.HEAPU8.subarray(start, start + module._vertexcalc_outcome_part_size(index)));
            return [cString(module, module._vertexcalc_outcome_part_name(index)), text];
        }),
    );
}

// A schedule's name and file bytes as texts for the core, and whether it
// is a file's: the core then reads the bytes even under a built-in name.
function scheduleTexts({ name, bytes }) {
    return [name, bytes ?? ""];
}

function isFile({ bytes }) {
    return bytes === null ? 0 : 1;
}

// The core's number for a cylinder form: 2 for "plus", 1 for "minus".
function formNumber(form) {
    return form === "plus" ? 2 : 1;
}

function codePoint(character) {
    return character.codePointAt(0);
}

// The core's WebAssembly, compiled as its bytes arrive, from the moment the
// page's script runs; its fetch takes over the download the page's preload
// started.
const compiledCore = WebAssembly.compileStreaming(fetch(new URL("vertexcalc.wasm", import.meta.url)));
compiledCore.catch(() => {}); // reported by loadCalculation, if the page asks for it

// Instantiates the compiled core; resolves to the calculation.
export async function loadCalculation() {
    const compiled = await compiledCore;
    let instantiated;
    const module = createCalculationModule({
        instantiateWasm(imports, receiveInstance) {
            instantiated = WebAssembly.instantiate(compiled, imports).then((instance) => receiveInstance(instance, compiled));
            return {};
        },
    });
    await instantiated;
    return new Calculation(await module);
}
