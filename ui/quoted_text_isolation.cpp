// SPDX-License-Identifier: MIT
#include "ui/quoted_text_isolation.h"

namespace {

constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';

bool OpensIsolate(QChar character) {
    // LEFT-TO-RIGHT, RIGHT-TO-LEFT and FIRST STRONG ISOLATE.
    return character.unicode() >= u'\u2066' && character.unicode() <= kFirstStrongIsolate;
}

// One paragraph of the user's text in an isolate that its own controls
// cannot end early or leave open: a pop without an isolate of the user's to
// end would end ours, an isolate left open would take our pop.
void AppendIsolatedParagraph(QStringView paragraph, QString& isolated) {
    qsizetype open = 0;
    qsizetype unmatchedPops = 0;
    for (const QChar character : paragraph) {
        if (OpensIsolate(character)) {
            ++open;
        } else if (character == kPopDirectionalIsolate) {
            if (open > 0) {
                --open;
            } else {
                ++unmatchedPops;
            }
        }
    }
    isolated += QString(1 + unmatchedPops, kFirstStrongIsolate);
    isolated += paragraph;
    isolated += QString(1 + open, kPopDirectionalIsolate);
}

// The bidirectional algorithm ends every isolate at a paragraph's end, so
// each paragraph of the user's text gets one of its own.
void AppendIsolated(QStringView userText, QString& isolated) {
    qsizetype paragraphStart = 0;
    for (qsizetype index = 0; index < userText.size(); ++index) {
        if (userText[index].direction() == QChar::DirB) {
            AppendIsolatedParagraph(userText.sliced(paragraphStart, index - paragraphStart), isolated);
            isolated += userText[index];
            paragraphStart = index + 1;
        }
    }
    AppendIsolatedParagraph(userText.sliced(paragraphStart), isolated);
}

}  // namespace

QString WithQuotedTextIsolated(const QString& message) {
    const qsizetype opening = message.indexOf(u'\'');
    const qsizetype closing = message.lastIndexOf(u'\'');
    if (opening < 0 || closing == opening) {
        return message;
    }
    const QStringView text(message);
    QString isolated = text.first(opening + 1).toString();
    AppendIsolated(text.sliced(opening + 1, closing - opening - 1), isolated);
    isolated += text.sliced(closing);
    return isolated;
}
