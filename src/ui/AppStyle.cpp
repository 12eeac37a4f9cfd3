#include "ui/AppStyle.h"

#include <QComboBox>

namespace orvin::ui {

int AppStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    // A "popup" drop-down ignores its row limit and grows to the screen's height.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void AppStyle::polish(QWidget* widget)
{
    if (auto* box = qobject_cast<QComboBox*>(widget))
        box->setMaxVisibleItems(kListRows);
    QProxyStyle::polish(widget);
}

} // namespace orvin::ui
