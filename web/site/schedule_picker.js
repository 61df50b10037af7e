// SPDX-License-Identifier: MIT
// A panel's "Schedule" choice: none, a built-in schedule, or a schedule
// file the user opens, read by the core as clpower --schedule reads it.

import { t } from "./i18n.js";

// The core refuses a text over 1 MB; one byte more than that is enough for
// it to say so, so a large file is never read whole.
const maxScheduleBytes = 1 << 20;

export class SchedulePicker {
    #select;
    #file;

    // `select` has the value "" for none, a built-in schedule's name, or
    // "file", which shows the file input `file`.
    constructor(select, file) {
        this.#select = select;
        this.#file = file;
        const update = () => {
            file.closest(".field").hidden = select.value !== "file";
        };
        select.addEventListener("change", update);
        update();
    }

    // Resolves to { name, bytes } for the calculation: the file's name and
    // its bytes for a file, whatever its name, else the built-in name ("" for
    // none) with bytes null; null when a file is to be chosen and none is.
    async current() {
        if (this.#select.value !== "file") {
            return { name: this.#select.value, bytes: null };
        }
        const [file] = this.#file.files;
        if (!file) {
            return null;
        }
        const bytes = new Uint8Array(await file.slice(0, maxScheduleBytes + 1).arrayBuffer());
        return { name: file.name, bytes };
    }

    // The field a schedule's error is shown beside.
    get field() {
        return this.#select.value === "file" ? this.#file : this.#select;
    }
}

// What a calculation gives when the schedule file is still to be chosen.
export function noScheduleFile() {
    return { ok: false, kind: "Error", message: t("entry.openScheduleFile"), field: "Schedule" };
}

// Runs `calculate(schedule)` with the picker's schedule, or says that a file is to be chosen.
export async function withSchedule(picker, calculate) {
    const schedule = await picker.current();
    return schedule ? calculate(schedule) : noScheduleFile();
}
