// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <string>

#include "calc/requests/calc_cl_power.h"
#include "ui/accessible_role.h"
#include "ui/application_shell.h"
#include "ui/focus_default_button.h"
#include "ui/form_scaling.h"
#include "ui/stretched_picture.h"
#include "ui/window_placement.h"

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

// The most characters a field holds, as the classic edit control by default;
// the rest of a longer paste is dropped. Without a limit a pasted megabyte
// froze the window: the field lays out its whole text on every change.
constexpr int kFieldTextLimit = 32'767;

QLineEdit* MakeEdit(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setMaxLength(kFieldTextLimit);
    return edit;
}

// What a screen reader says about a control besides its role; an empty name
// leaves Qt's own, which for a button is its caption.
struct Announcement {
    QString name;
    QString description;
};

void Place(QLabel* label, const FormScale& scale, const QRect& designed) {
    label->move(scale.Apply(designed).topLeft());
    label->adjustSize();
}

void Place(QLineEdit* edit, const FormScale& scale, const QRect& designed) {
    QRect placed = scale.Apply(designed);
    if (!scale.IsIdentity()) {
        placed.setHeight(edit->fontMetrics().height() + kEditFrameHeight);
    }
    edit->setGeometry(placed);
}

void Place(QWidget* control, const FormScale& scale, const QRect& designed) {
    control->setGeometry(scale.Apply(designed));
}

// Puts the stored form's controls on the window, one call per control, and
// lists them in the order they came.
class FormFiller {
public:
    FormFiller(const FormScale& scale, QList<QWidget*>& controls) : scale_(scale), controls_(controls) {}

    // Names the control as in the form, for tools and tests that look controls
    // up by name, places it at its stored geometry (a label only at its top
    // left: it sizes itself to its caption) and sets its announcement.
    template <typename Control>
    Control* Add(Control* control, const char* name, const QRect& designed,
                 const Announcement& announcement = {}) {
        control->setObjectName(QLatin1StringView(name));
        Place(control, scale_, designed);
        if (!announcement.name.isEmpty()) {
            control->setAccessibleName(announcement.name);
        }
        control->setAccessibleDescription(announcement.description);
        controls_.append(control);
        return control;
    }

private:
    const FormScale& scale_;
    QList<QWidget*>& controls_;
};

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

    // Created in the stored order, which is also the tab order. The captions
    // stay as they are: without an '&' in them a buddy adds no mnemonic, only
    // the label-field relation a screen reader announces.
    FormFiller form(scale, controls_);
    Labelspectaclepower =
        form.Add(new QLabel(u"Spectacle power"_s, content), "Labelspectaclepower", {128, 48, 0, 0});
    Labelvd = form.Add(new QLabel(u"Vertex distance in mm"_s, content), "Labelvd", {248, 48, 0, 0});
    Labelclpower = form.Add(new QLabel(u"Contact lens power"_s, content), "Labelclpower", {176, 200, 0, 0});
    Image1 = form.Add(new StretchedPicture(u":/vertexcalc/Image1.svg"_s, content), "Image1",
                      {72, 192, 57, 57}, {u"Contact lens"_s, u"Decorative picture"_s});
    Image2 = form.Add(new StretchedPicture(u":/vertexcalc/Image2.svg"_s, content), "Image2", {32, 24, 81, 49},
                      {u"Spectacles"_s, u"Decorative picture"_s});
    Editspectaclepower =
        form.Add(MakeEdit(u"-3"_s, content), "Editspectaclepower", {128, 72, 57, 21},
                 {Labelspectaclepower->text(), u"Power of the spectacle lens in dioptres"_s});
    Editvd = form.Add(
        MakeEdit(u"14"_s, content), "Editvd", {256, 72, 65, 21},
        {Labelvd->text(), u"Distance from the back of the spectacle lens to the cornea, in millimetres"_s});
    Buttoncalc = form.Add(new FocusDefaultButton(u"Calculate CL power"_s, content), "Buttoncalc",
                          {168, 128, 137, 25}, {{}, u"Computes the contact lens power"_s});
    auto* result = MakeEdit(QString(), content);
    // Before placing: the field's height follows its font.
    result->setFont(ResultFont(scale, pixelsPerInch));
    MaskEditclpower = form.Add(
        result, "MaskEditclpower", {160, 216, 120, 24},
        {Labelclpower->text(), u"Power of the contact lens that corrects the same eye, in dioptres"_s});
    BitBtnclose = form.Add(new FocusDefaultButton(u"Close"_s, content), "BitBtnclose", {320, 208, 97, 41},
                           {{}, u"Closes the program"_s});
    Labelspectaclepower->setBuddy(Editspectaclepower);
    Labelvd->setBuddy(Editvd);
    Labelclpower->setBuddy(MaskEditclpower);

    connect(Buttoncalc, &QPushButton::clicked, this, &TFormmain::ButtoncalcClick);
    connect(BitBtnclose, &QPushButton::clicked, this, &TFormmain::BitBtncloseClick);

    move(kDesignedPosition);
    resize(kDesignedClientSize);
    KeepOnScreen();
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
        KeepOnScreen();
    }
    return QWidget::event(event);
}

void TFormmain::KeepOnScreen() {
    const QScreen* display = screen();
    if (display == nullptr) {
        return;
    }
    // Before the window is up its frame counts as nothing; once it is known,
    // the window is kept on the screen again.
    const QSize frame = frameGeometry().size() - size();
    const QRect kept = KeptOnScreen(frameGeometry(), display->availableGeometry(), minimumSizeHint() + frame);
    move(kept.topLeft());
    resize(kept.size() - frame);
}
