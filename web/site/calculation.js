// SPDX-License-Identifier: MIT
// The calculation in WebAssembly, as the page uses it: texts go in, a text
// or an error comes out. All arithmetic happens in the C++ core; this file
// only moves UTF-8 bytes across (binding.cpp is the other side).

import createCalculationModule from "./vertexcalc.js";

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// An outcome is { ok: true, text } or { ok: false, kind, message }, where
// message is the text the desktop window shows, full stop included.
const outOfMemory = { ok: false, kind: "Error", message: "Not enough memory for this text." };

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
                const bytes = encoder.encode(text);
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
                return { ok: true, text };
            }
            const kind = module._vertexcalc_outcome_kind();
            return { ok: false, kind: decoder.decode(module.HEAPU8.subarray(kind, module.HEAPU8.indexOf(0, kind))), message: text };
        } finally {
            allocated.forEach((address) => module._free(address));
        }
    }
}

function codePoint(character) {
    return character.codePointAt(0);
}

// Instantiates the WebAssembly module; resolves to the calculation.
export async function loadCalculation() {
    return new Calculation(await createCalculationModule());
}
