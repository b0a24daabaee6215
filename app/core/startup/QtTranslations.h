#pragma once
// Qt's own texts (the standard buttons, file dialogs, the text edits' menus) in Chinese, as the
// program's own texts are.

class QCoreApplication;

// Loads Qt's zh_CN translations from Qt's translations folder into the application; false when
// they are not installed (Qt's texts then stay English).
bool InstallQtTranslations(QCoreApplication& application);
