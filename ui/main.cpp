// SPDX-License-Identifier: MIT
#include "ui/main.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <limits>
#include <string>
#include <utility>

#include "calc/correction.h"
#include "ui/accessible_role.h"
#include "ui/application_shell.h"
#include "ui/focus_default_button.h"
#include "ui/form_scaling.h"
#include "ui/stretched_picture.h"

using namespace Qt::StringLiterals;

TFormmain* Formmain = nullptr;

namespace {

const QPoint kDesignedPosition{196, 137};
// Outer size with the frame, and the client area where the frame is unknown.
// Like every length here, in device-independent pixels: at a Qt scale factor
// of 2 the window covers 956 x 644 screen pixels with its layout unchanged.
const QSize kDesignedOuterSize{478, 322};
const QSize kDesignedClientSize{470, 295};
// The right edge of the close button and the bottom edges of the lens picture
// and the close button: below this the window scrolls.
const QSize kDesignedContentSize{417, 249};
const QColor kBackground{245, 230, 139};

// "MS Sans Serif" does not exist here; DejaVu Sans at the same pixel height
// has the same 13-pixel text height, so the stored layout holds unscaled.
const QString kFontFamily = QStringLiteral("DejaVu Sans");
constexpr int kWindowFontPixels = 11;
constexpr int kResultFontPoints = 10;

// Edits are as tall as their font's character cell plus the border.
constexpr int kEditFrameHeight = 8;

QFont WindowFont(int pixelsPerInch) {
    QFont font(kFontFamily);
    font.setPixelSize(MulDiv(kWindowFontPixels, pixelsPerInch, kDesignedPixelsPerInch));
    return font;
}

QFont ResultFont(const FormScale& scale, int pixelsPerInch) {
    QFont font(kFontFamily);
    font.setPixelSize(MulDiv(scale.Apply(kResultFontPoints), pixelsPerInch, 72));
    return font;
}

QLineEdit* MakeEdit(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

// A control's accessible name and description.
struct Announcement {
    QWidget* control;
    QString name;
    QString description;
};

void PlaceLabel(QLabel* label, const FormScale& scale, QPoint designed) {
    label->move(scale.Apply(QRect(designed, QSize())).topLeft());
    label->adjustSize();
}

void PlaceEdit(QLineEdit* edit, const FormScale& scale, const QRect& designed) {
    QRect placed = scale.Apply(designed);
    if (!scale.IsIdentity()) {
        placed.setHeight(edit->fontMetrics().height() + kEditFrameHeight);
    }
    edit->setGeometry(placed);
}

}  // namespace

TFormmain::TFormmain(QWidget* parent) : QWidget(parent) {
    // A window, so that screen readers say its caption when it is activated.
    SetAccessibleRole(staticMetaObject, QAccessible::Window);
    setWindowTitle(QStringLiteral("Calculate vertex distance correction"));
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);

    const QScreen* display = screen();
    const int pixelsPerInch =
        display != nullptr ? qRound(display->logicalDotsPerInchY()) : kDesignedPixelsPerInch;
    setFont(WindowFont(pixelsPerInch));
    const FormScale scale(fontMetrics().height());

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    content->setMinimumSize(scale.Apply(QRect(QPoint(), kDesignedContentSize)).size());
    scrollArea_->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    // Created in the stored order, which is also the tab order.
    Labelspectaclepower = new QLabel(QStringLiteral("Spectacle power"), content);
    PlaceLabel(Labelspectaclepower, scale, {128, 48});
    Labelvd = new QLabel(QStringLiteral("Vertex distance in mm"), content);
    PlaceLabel(Labelvd, scale, {248, 48});
    Labelclpower = new QLabel(QStringLiteral("Contact lens power"), content);
    PlaceLabel(Labelclpower, scale, {176, 200});
    Image1 = new StretchedPicture(QStringLiteral(":/vertexcalc/Image1.svg"), content);
    Image1->setGeometry(scale.Apply(QRect(72, 192, 57, 57)));
    Image2 = new StretchedPicture(QStringLiteral(":/vertexcalc/Image2.svg"), content);
    Image2->setGeometry(scale.Apply(QRect(32, 24, 81, 49)));
    Editspectaclepower = MakeEdit(QStringLiteral("-3"), content);
    PlaceEdit(Editspectaclepower, scale, {128, 72, 57, 21});
    Editvd = MakeEdit(QStringLiteral("14"), content);
    PlaceEdit(Editvd, scale, {256, 72, 65, 21});
    Buttoncalc = new FocusDefaultButton(QStringLiteral("Calculate CL power"), content);
    Buttoncalc->setGeometry(scale.Apply(QRect(168, 128, 137, 25)));
    MaskEditclpower = MakeEdit(QString(), content);
    MaskEditclpower->setFont(ResultFont(scale, pixelsPerInch));
    PlaceEdit(MaskEditclpower, scale, {160, 216, 120, 24});
    BitBtnclose = new FocusDefaultButton(QStringLiteral("Close"), content);
    BitBtnclose->setGeometry(scale.Apply(QRect(320, 208, 97, 41)));

    // Named as in the form, for tools and tests that look controls up by name.
    const std::pair<QWidget*, const char*> names[] = {{Labelspectaclepower, "Labelspectaclepower"},
                                                      {Labelvd, "Labelvd"},
                                                      {Labelclpower, "Labelclpower"},
                                                      {Image1, "Image1"},
                                                      {Image2, "Image2"},
                                                      {Editspectaclepower, "Editspectaclepower"},
                                                      {Editvd, "Editvd"},
                                                      {Buttoncalc, "Buttoncalc"},
                                                      {MaskEditclpower, "MaskEditclpower"},
                                                      {BitBtnclose, "BitBtnclose"}};
    for (const auto& [control, name] : names) {
        control->setObjectName(QLatin1StringView(name));
    }

    // What a screen reader announces. The captions stay as they are: without
    // an '&' in them a buddy adds no mnemonic, only the label-field relation.
    Labelspectaclepower->setBuddy(Editspectaclepower);
    Labelvd->setBuddy(Editvd);
    Labelclpower->setBuddy(MaskEditclpower);
    const Announcement announcements[] = {
        {Editspectaclepower, Labelspectaclepower->text(), u"Power of the spectacle lens in dioptres"_s},
        {Editvd, Labelvd->text(),
         u"Distance from the back of the spectacle lens to the cornea, in millimetres"_s},
        {MaskEditclpower, Labelclpower->text(),
         u"Power of the contact lens that corrects the same eye, in dioptres"_s},
        {Buttoncalc, Buttoncalc->text(), u"Computes the contact lens power"_s},
        {BitBtnclose, BitBtnclose->text(), u"Closes the program"_s},
        {Image2, u"Spectacles"_s, u"Decorative picture"_s},
        {Image1, u"Contact lens"_s, u"Decorative picture"_s}};
    for (const auto& [control, name, description] : announcements) {
        control->setAccessibleName(name);
        control->setAccessibleDescription(description);
    }

    connect(Buttoncalc, &QPushButton::clicked, this, &TFormmain::ButtoncalcClick);
    connect(BitBtnclose, &QPushButton::clicked, this, &TFormmain::BitBtncloseClick);

    move(kDesignedPosition);
    resize(kDesignedClientSize);
    Editspectaclepower->setFocus();
    Editspectaclepower->selectAll();
}

void TFormmain::ButtoncalcClick() {
    // Nothing may be thrown through Qt's signal dispatch: whatever the
    // calculation throws ends here, at the shell's reporter.
    try {
        const QByteArray spectaclePower = Editspectaclepower->text().toUtf8();
        const QByteArray vertexDistance = Editvd->text().toUtf8();
        const std::string clPower = vertexcalc::CalcClPower(
            std::string_view(spectaclePower.constData(), static_cast<std::size_t>(spectaclePower.size())),
            std::string_view(vertexDistance.constData(), static_cast<std::size_t>(vertexDistance.size())),
            ApplicationShell::Instance().DecimalSeparator());
        MaskEditclpower->setText(QString::fromUtf8(clPower));
        // Show the number's start, as a freshly set edit does on the desktop
        // the window was designed for.
        MaskEditclpower->setCursorPosition(0);
    } catch (const std::exception& error) {
        ApplicationShell::Instance().ReportError(error);
    }
}

void TFormmain::BitBtncloseClick() {
    Formmain->close();
}

bool TFormmain::event(QEvent* event) {
    // The window manager's frame is known only once the window is up; the
    // stored size is the outer one.
    if (event->type() == QEvent::WindowActivate && !outerSizeFitted_) {
        outerSizeFitted_ = true;
        if (const QSize frame = frameGeometry().size() - size(); !frame.isNull()) {
            resize(kDesignedOuterSize - frame);
        }
    }
    return QWidget::event(event);
}
