// The about box.
#include "app/about.h"

#include "app/station.h"
#include "app/version.h"

#include <QLabel>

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
    // The caption carries the on-air version; this line the version of the installed program.
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(0, 52, 388, 20);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label2->setText(QString("Version ") + AppVersion);
}
