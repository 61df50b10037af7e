// SPDX-License-Identifier: MIT
// What the clinic panels share: a form whose submit runs one calculation
// and shows its text, its warnings and errors as text beside the field they
// concern. A field's message element is the first its aria-describedby
// names; a note that explains the field may follow it there.

import { SchedulePicker, withSchedule } from "./schedule_picker.js";
import { shownMessage } from "./shown_message.js";

function messageOf(field) {
    return document.getElementById(field.getAttribute("aria-describedby").split(" ")[0]);
}

// Adds `message` to what `element` shows, one message a line.
function addLine(element, message) {
    element.textContent = element.textContent === "" ? message : `${element.textContent}\n${message}`;
}

// On submit: clears the messages, runs `calculate(context)` (context is what
// `ready` resolves to) and gives a success's text, and the whole outcome
// (see calculation.js), to `show`. Each of its
// warnings goes beside fields[warning.field], marked as a warning, or
// beside the result in `resultWarning` when it concerns the result ("") or
// a field not shown here; the result is shown either way. A failure's
// message, as shownMessage gives it, goes beside fields[outcome.field], or
// to `generalError` when no field is to blame; the last result stays as it
// was, with its warnings about the result.
export function setUpCalculationForm(form, { fields, generalError, resultWarning, calculate, show }, ready) {
    form.addEventListener("submit", async (event) => {
        event.preventDefault();
        // A schedule file is read before the calculation runs; until its
        // outcome is shown, the form says it is busy.
        form.setAttribute("aria-busy", "true");
        try {
            await showOutcome();
        } finally {
            form.removeAttribute("aria-busy");
        }
    });

    async function showOutcome() {
        const context = await ready;
        for (const field of Object.values(fields)) {
            const message = messageOf(field);
            message.textContent = "";
            message.classList.remove("warning");
            field.removeAttribute("aria-invalid");
        }
        generalError.textContent = "";
        const outcome = await calculate(context);
        if (outcome.ok) {
            show(outcome.text, outcome);
            resultWarning.textContent = "";
            for (const warning of outcome.warnings) {
                const field = warning.field === "" ? undefined : fields[warning.field];
                const element = field ? messageOf(field) : resultWarning;
                element.classList.add("warning");
                addLine(element, shownMessage(warning.message));
            }
            return;
        }
        const field = fields[outcome.field];
        const message = shownMessage(outcome.message);
        if (field) {
            messageOf(field).textContent = message;
            field.setAttribute("aria-invalid", "true");
        } else {
            generalError.textContent = message;
        }
    }
}

// The same for a panel with a "Schedule" choice: `elements` holds its form,
// schedule and scheduleFile inputs and generalError and resultWarning
// elements. The schedule's errors go beside whichever of the two is on
// show, and `calculate(calculation, schedule, separator)` runs only once a
// schedule is at hand (see withSchedule).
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
            calculate: ({ calculation, decimalSymbol }) =>
                withSchedule(picker, (schedule) => calculate(calculation, schedule, decimalSymbol.pageSymbol())),
            show,
        },
        ready,
    );
}
