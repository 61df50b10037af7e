// SPDX-License-Identifier: MIT
// A message as the page shows it: a long one cut to its start and end as
// the desktop error box cuts it, and the user's text it quotes isolated so
// that bidirectional controls typed into a field stay inside the quotes.

// Shown of a long message: its start, which quotes the user's text, and its
// end, which says what is wrong with it, around "…", in UTF-16 code units
// as the window counts them. Laying out a pasted megabyte froze the tab.
const shownStart = 100;
const shownEnd = 60;

const firstStrongIsolate = "\u2068";
const popDirectionalIsolate = "\u2069";
const isolateInitiators = "\u2066\u2067\u2068";

const isHighSurrogate = (unit) => unit >= 0xd800 && unit <= 0xdbff;
const isLowSurrogate = (unit) => unit >= 0xdc00 && unit <= 0xdfff;

// The part of `message` left out for "…", { start, end }, never splitting
// a surrogate pair; null when the message is shown whole.
function leftOut(message) {
    if (message.length <= shownStart + 1 + shownEnd) {
        return null;
    }
    let start = shownStart;
    if (isHighSurrogate(message.charCodeAt(start - 1))) {
        --start;
    }
    let end = message.length - shownEnd;
    if (isLowSurrogate(message.charCodeAt(end))) {
        ++end;
    }
    return { start, end };
}

// `text` between U+2068 and U+2069. Its own isolate marks are balanced
// first, so a stray U+2069 in it cannot close the isolate early and an
// unclosed U+2066 cannot swallow the rest of the sentence.
function isolated(text) {
    let stillOpen = 0;
    let strayClosers = 0;
    for (const character of text) {
        if (isolateInitiators.includes(character)) {
            ++stillOpen;
        } else if (character === popDirectionalIsolate) {
            if (stillOpen > 0) {
                --stillOpen;
            } else {
                ++strayClosers;
            }
        }
    }
    return (
        firstStrongIsolate.repeat(1 + strayClosers) + text + popDirectionalIsolate.repeat(stillOpen + 1 + strayClosers)
    );
}

// The text to show for `message`, a core message such as
// "Sphere: 'x' is not a valid floating point value.": the user's text runs
// from its first quote to its last, since the text may hold quotes itself.
//   "'-6.50' is not a valid floating point value."
//       -> "'\u2068-6.50\u2069' is not a valid floating point value."
//   "Floating point overflow." -> "Floating point overflow."
// A message over 161 code units shows its first 100 and last 60 around "…",
// each shown piece of the user's text isolated on its own.
export function shownMessage(message) {
    const open = message.indexOf("'");
    const close = message.lastIndexOf("'");
    const shown = (from, to) => {
        if (open >= close) {
            return message.slice(from, to);
        }
        const clamped = (index) => Math.min(Math.max(index, from), to);
        const quotedStart = clamped(open + 1);
        const quotedEnd = clamped(close);
        const bothQuotesShown = from <= open && close < to;
        const quoted =
            quotedStart < quotedEnd || bothQuotesShown ? isolated(message.slice(quotedStart, quotedEnd)) : "";
        return message.slice(from, quotedStart) + quoted + message.slice(quotedEnd, to);
    };
    const gap = leftOut(message);
    return gap ? `${shown(0, gap.start)}\u2026${shown(gap.end, message.length)}` : shown(0, message.length);
}
