// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QLocale>
#include <exception>
#include <functional>

class QMessageBox;

// The application object: takes its title from the executable's name and
// its icon from MAINICON, keeps the decimal separator for calculations equal
// to the user's regional setting, and is the one place errors are reported.
class ApplicationShell : public QApplication {
    Q_OBJECT

public:
    using RegionalSettings = std::function<QLocale()>;
    using ErrorBoxPresenter = std::function<void(QMessageBox&)>;

    ApplicationShell(int& argc, char** argv);

    static ApplicationShell& Instance();

    // Shows the error's message in a modal box captioned with the title, over
    // the active window. Focus returns to where it was once the box closes.
    void ReportError(const std::exception& error);

    // The decimal separator calculations read and write numbers with: the
    // user's regional one, as last read.
    char32_t DecimalSeparator() const { return decimalSeparator_; }

    // Where the regional settings come from (the system's, unless replaced);
    // read now and on every locale change.
    void SetRegionalSettings(RegionalSettings source);

    // How the error box is shown (modally, unless replaced): lets a caller
    // inspect the box instead of waiting for a user.
    void SetErrorBoxPresenter(ErrorBoxPresenter presenter);

protected:
    bool event(QEvent* event) override;

private:
    void ReadRegionalSettings();

    RegionalSettings regionalSettings_;
    ErrorBoxPresenter errorBoxPresenter_;
    char32_t decimalSeparator_ = U'.';
};
