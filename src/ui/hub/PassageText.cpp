#include "ui/hub/PassageText.h"

#include "ui/hub/HubStyle.h"
#include "ui/hub/TextLines.h"

namespace fingora::PassageText {

double lay(QTextLayout &layout, const QList<PassageRun> &runs, const PassageColors &colors,
    double fontSize, double width, double lineSpacing)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const PassageRun &run : runs) {
        QTextCharFormat fmt;
        switch (run.state) {
        case PassageRun::State::typed:
            fmt.setForeground(HubStyle::q(colors.typed.opacity(run.space ? 0.5 : 1)));
            break;
        case PassageRun::State::current:
            fmt.setForeground(Qt::white);
            fmt.setBackground(HubStyle::q(colors.highlight));
            break;
        case PassageRun::State::toCome:
            fmt.setForeground(HubStyle::q(colors.toCome.opacity(run.space ? 0.25 : 0.5)));
            break;
        case PassageRun::State::done:
            fmt.setForeground(HubStyle::q(colors.typed));
            break;
        }
        formats.append({int(text.size()), int(run.text.size()), fmt});
        text += run.text;
    }
    layout.setText(text);
    layout.setFont(HubStyle::mono(fontSize));
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    return TextLines::breakLines(layout, width, lineSpacing);
}

} // namespace fingora::PassageText
