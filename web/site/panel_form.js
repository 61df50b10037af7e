// SPDX-License-Identifier: MIT
// What the clinic panels share: a form whose submit runs one calculation
// and shows its text, or its error as text beside the field it came from.
// A field's message element is the one its aria-describedby names.

import { SchedulePicker, withSchedule } from "./schedule_picker.js";
import { shownMessage } from "./shown_message.js";

function messageOf(field) {
    return document.getElementById(field.getAttribute("aria-describedby"));
}

// On submit: clears the messages, runs `calculate(context)` (context is what
// `ready` resolves to) and gives a success's text to `show`. A failure's
// message, as shownMessage gives it, goes beside fields[outcome.field], or
// to `generalError` when no field is to blame; the last result stays as it was.
export function setUpCalculationForm(form, { fields, generalError, calculate, show }, ready) {
    form.addEventListener("submit", async (event) => {
        event.preventDefault();
        const context = await ready;
        for (const field of Object.values(fields)) {
            messageOf(field).textContent = "";
            field.removeAttribute("aria-invalid");
        }
        generalError.textContent = "";
        const outcome = await calculate(context);
        if (outcome.ok) {
            show(outcome.text);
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
    });
}

// The same for a panel with a "Schedule" choice: `elements` holds its form,
// schedule and scheduleFile inputs and generalError element. The schedule's
// errors go beside whichever of the two is on show, and
// `calculate(calculation, schedule, separator)` runs only once a schedule
// is at hand (see withSchedule).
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
            calculate: ({ calculation, decimalSymbol }) =>
                withSchedule(picker, (schedule) => calculate(calculation, schedule, decimalSymbol.current())),
            show,
        },
        ready,
    );
}
