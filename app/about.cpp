// The about box.
#include "app/about.h"

#include "app/station.h"
#include "app/version.h"

#include <QLabel>

namespace {

// The version the caption and the on-air tag carry: what follows "Ver " in the caption.
QString OnAirVersion() {
    const QString caption(AppCaption);
    return caption.mid(caption.indexOf("Ver ") + 4);
}

} // namespace

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
    setObjectName("Form6");
    setWindowTitle("About");
    // Fixed single border with the system menu only: no help, no minimise, no maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(388, 99);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 16, 388, 24);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = Label1->font();
    font.setBold(true);
    font.setPixelSize(14);
    Label1->setFont(font);
    Label1->setText(AppCaption);
    // The caption carries the on-air version; this line names it and gives the version of the
    // installed program beside it.
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(0, 52, 388, 20);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label2->setText(
        QString("Program version %1; on the air: Ver %2").arg(AppVersion, OnAirVersion()));
}
