#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace orvane {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, MessageIcon icon, const QString& text,
                                            MessageButtons buttons)
{
    const QString title = icon == MessageIcon::Question ? QStringLiteral("Confirmation")
                                                        : QGuiApplication::applicationDisplayName();
    const bool yesNo = buttons == MessageButtons::YesNo;
    auto box = std::make_unique<QMessageBox>(boxIcon(icon), title, text,
                                             yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box->setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    return box;
}

}  // namespace orvane
