// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollArea;
class FocusDefaultButton;
class StretchedPicture;

// The calculator window: two input fields, the button that computes the
// contact lens power, the (editable) result field and a close button, laid
// out at fixed positions on a scrollable khaki area with two pictures. Each
// field holds at most 32,767 characters; a longer paste is cut there. The
// window opens at its stored place and size, moved and shrunk onto its screen
// where they reach past it.
class TFormmain : public QWidget {
    Q_OBJECT

public:
    explicit TFormmain(QWidget* parent = nullptr);

    // The ten controls below, in the stored order, which is also the tab order.
    const QList<QWidget*>& Controls() const { return controls_; }

    QLabel* Labelspectaclepower;
    QLabel* Labelvd;
    QLabel* Labelclpower;
    StretchedPicture* Image1;
    StretchedPicture* Image2;
    QLineEdit* Editspectaclepower;
    QLineEdit* Editvd;
    FocusDefaultButton* Buttoncalc;
    QLineEdit* MaskEditclpower;
    FocusDefaultButton* BitBtnclose;

public slots:
    // Writes the contact lens power for the two fields into MaskEditclpower;
    // on an error the fields stay as they are and the shell reports it.
    void ButtoncalcClick();
    void BitBtncloseClick();

protected:
    bool event(QEvent* event) override;

private:
    // Moves the window onto the available area of the screen that shows it,
    // shrinking it to that area if need be: at a large scale factor the stored
    // place and size reach past a small screen.
    void KeepOnScreen();

    QList<QWidget*> controls_;
    QScrollArea* scrollArea_;
    bool outerSizeFitted_ = false;
};

// The one calculator window of the running program.
extern TFormmain* Formmain;
