// SPDX-License-Identifier: MIT
// What the clinic panels share: a form that calculates as the fitter types,
// once every field can be read, and on submit; its result, its warnings,
// and every field that cannot be read flagged beside it, all at once, in
// plain words. A field's message element is the first its
// aria-describedby names; a note that explains the field may follow it.
//
// A result is never shown as current beside inputs it was not calculated
// from: any change marks it stale at once (data-stale on the results
// element) until the calculation of the new inputs replaces it.

import { t } from "./i18n.js";
import { isUnfinished, isWellFormed, withSymbol } from "./number_entry.js";
import { SchedulePicker, withSchedule } from "./schedule_picker.js";
import { shownMessage } from "./shown_message.js";

// How long typing must pause before the panel calculates.
export const typingPause = 300;

function messageOf(field) {
    return document.getElementById(field.getAttribute("aria-describedby").split(" ")[0]);
}

// Adds `message` to what `element` shows, one message a line.
function addLine(element, message) {
    element.textContent = element.textContent === "" ? message : `${element.textContent}\n${message}`;
}

// The plain words for a field of `input`'s kind that cannot be used, with
// its example in the decimal symbol in use: "Write a power like −4,75".
export function plainError(input, symbol) {
    const kind = input.dataset.entry;
    return kind ? t(`entry.write.${kind}`, { example: withSymbol(input.dataset.example ?? "", symbol) }) : "";
}

function flag(field, message) {
    messageOf(field).textContent = message;
    field.setAttribute("aria-invalid", "true");
}

// The core's message for a field, after the plain words when they say less:
// a value out of range is told why, a text that is no number is not.
function coreError(field, outcome, symbol) {
    const plain = plainError(field, symbol);
    const precise = shownMessage(outcome.message);
    if (plain === "") {
        return precise;
    }
    return outcome.kind === "EConvertError" ? plain : `${plain}. ${precise}`;
}

// Sets up `form`: `fields` maps the core's field names to their inputs;
// `checks` (optional) maps field names to (text, context) => whether the
// text can be read, for kinds the page cannot judge alone; `complete`
// (optional, context => boolean) says whether enough is filled in to
// calculate while typing. `calculate(context)` (context is what `ready`
// resolves to) gives an outcome (see calculation.js) and `show(text,
// outcome)` shows a success. Each of its warnings goes beside
// fields[warning.field], marked as a warning, or beside the result in
// `resultWarning` when it concerns the result or a field not shown here.
// A failure goes beside fields[outcome.field], or to `generalError` when
// no field is to blame; the last result stays, marked stale. After a
// submit the `results` element is scrolled into view.
export function setUpCalculationForm(form, options, ready) {
    const { fields, generalError, resultWarning, calculate, show, results } = options;
    const checks = options.checks ?? {};
    const complete = options.complete ?? (() => true);
    const left = new Set(); // fields the user has left after changing them
    let runs = 0;
    let timer;

    const markStale = () => {
        ++runs; // a calculation still running is of inputs gone
        results?.setAttribute("data-stale", "");
    };
    form.addEventListener("input", (event) => {
        markStale();
        clearTimeout(timer);
        timer = setTimeout(() => run({ submitted: false }), typingPause);
        if (event.target.type === "checkbox" || event.target.tagName === "SELECT") {
            left.add(event.target);
        }
    });
    form.addEventListener("change", (event) => {
        left.add(event.target);
    });
    form.addEventListener("focusout", (event) => {
        if (left.has(event.target)) {
            clearTimeout(timer);
            timer = setTimeout(() => run({ submitted: false }), typingPause);
        }
    });
    form.addEventListener("submit", async (event) => {
        event.preventDefault();
        clearTimeout(timer);
        markStale();
        // A schedule file is read before the calculation runs; until its
        // outcome is shown, the form says it is busy.
        form.setAttribute("aria-busy", "true");
        try {
            await run({ submitted: true });
        } finally {
            form.removeAttribute("aria-busy");
        }
    });

    // Flags every field that cannot be read; resolves to whether all can.
    // While typing, an empty required field or a number still being typed
    // ("-", "4,") is not flagged until the user leaves it.
    function checkFields(context, submitted) {
        const symbol = context.decimalSymbol.pageSymbol();
        let readable = true;
        for (const [name, field] of Object.entries(fields)) {
            const text = field.value ?? "";
            const strict = submitted || left.has(field);
            const empty = text.trim() === "";
            let bad = false;
            if (empty) {
                bad = field.required;
                readable &&= !bad;
                bad &&= strict;
            } else if (!isWellFormed(field.dataset.entry, text, symbol) || (checks[name] && !checks[name](text, context))) {
                readable = false;
                bad = strict || !isUnfinished(text);
            }
            if (bad) {
                flag(field, plainError(field, symbol));
            }
        }
        return readable;
    }

    async function run({ submitted }) {
        const context = await ready;
        const current = ++runs;
        const symbol = context.decimalSymbol.pageSymbol();
        for (const field of new Set(Object.values(fields))) {
            const message = messageOf(field);
            message.textContent = "";
            message.classList.remove("warning");
            field.removeAttribute("aria-invalid");
        }
        generalError.textContent = "";
        if (!checkFields(context, submitted) || (!submitted && !complete(context))) {
            return;
        }
        const outcome = await calculate(context);
        if (current !== runs) {
            return;
        }
        if (!outcome.ok) {
            const field = fields[outcome.field];
            if (field) {
                flag(field, coreError(field, outcome, symbol));
            } else {
                generalError.textContent = shownMessage(outcome.message);
            }
            return;
        }
        show(outcome.text, outcome);
        results?.removeAttribute("data-stale");
        resultWarning.textContent = "";
        for (const warning of outcome.warnings) {
            const field = warning.field === "" ? undefined : fields[warning.field];
            const element = field ? messageOf(field) : resultWarning;
            element.classList.add("warning");
            addLine(element, shownMessage(warning.message));
        }
        if (submitted && results) {
            results.scrollIntoView({ block: "nearest" });
        }
    }
}

// The same for a panel with a "Schedule" choice: `elements` holds its form,
// schedule and scheduleFile inputs, generalError and resultWarning
// elements and its results. The schedule's errors go beside whichever of
// the two is on show, and `calculate(calculation, schedule, separator)`
// runs only once a schedule is at hand (see withSchedule).
export function setUpScheduledCalculationForm(elements, { fields, calculate, show }, ready) {
    const picker = new SchedulePicker(elements.schedule, elements.scheduleFile);
    setUpCalculationForm(
        elements.form,
        {
            fields: {
                ...fields,
                get Schedule() {
                    return picker.field;
                },
            },
            generalError: elements.generalError,
            resultWarning: elements.resultWarning,
            results: elements.results,
            calculate: ({ calculation, decimalSymbol }) =>
                withSchedule(picker, (schedule) => calculate(calculation, schedule, decimalSymbol.pageSymbol())),
            show,
        },
        ready,
    );
}
