#include "ui/base/UiResources.h"

#include <QtGlobal>

static void InitUiResources()
{
    Q_INIT_RESOURCE(ui);
}

void EnsureUiResources()
{
    static const bool registered = (InitUiResources(), true);
    (void)registered;
}
