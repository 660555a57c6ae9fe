#pragma once

#include "notices/framednotice.h"

class TAJSNDuravari : public TFramedNotice {
    Q_OBJECT
public:
    TAJSNDuravari();
};

extern TAJSNDuravari *AJSNDuravari;
