// SPDX-License-Identifier: MIT
// The modal box a failed calculation opens: the program's name as its
// caption, the message as plain text, one OK button.

export class ErrorDialog {
    #dialog;
    #message;
    #returnFocusTo = null;

    constructor(dialog, message) {
        this.#dialog = dialog;
        this.#message = message;
        // OK, Escape or a form submit all close it; focus goes back to the
        // control that was used, as after a desktop message box.
        dialog.addEventListener("close", () => this.#returnFocusTo?.focus());
    }

    // Shows `message`, set as text so nothing in it is read as HTML, and
    // returns focus to `returnFocusTo` when the box closes.
    show(message, returnFocusTo) {
        this.#message.textContent = message;
        this.#returnFocusTo = returnFocusTo;
        this.#dialog.showModal();
    }
}
