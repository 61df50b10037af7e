// SPDX-License-Identifier: MIT
// The modal box a failed calculation opens: the program's name as its
// caption, the message as plain text, one OK button.

import { shownMessage } from "./shown_message.js";

export class ErrorDialog {
    #dialog;
    #message;
    #returnFocusTo = null;

    constructor(dialog, message) {
        this.#dialog = dialog;
        this.#message = message;
        // OK (its form's submit) and Escape (the cancel event) close the box
        // here, and the focus goes back to the control that was used in the
        // same step, as after a desktop message box. Left to the close event,
        // it came back a task later, after the browser had put it elsewhere.
        const close = (event) => {
            event.preventDefault();
            dialog.close();
            this.#returnFocusTo?.focus();
        };
        dialog.addEventListener("submit", close);
        dialog.addEventListener("cancel", close);
    }

    // Shows `message` as shownMessage gives it, set as text so nothing in it
    // is read as HTML, and returns focus to `returnFocusTo` when the box closes.
    show(message, returnFocusTo) {
        this.#message.textContent = shownMessage(message);
        this.#returnFocusTo = returnFocusTo;
        this.#dialog.showModal();
    }
}
