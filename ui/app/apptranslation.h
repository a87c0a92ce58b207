#ifndef APPTRANSLATION_H
#define APPTRANSLATION_H

class QTranslator;

// Finds the translation for the user's language.
class AppTranslation
{
public:
    // A "lang_zh_CN.qm" in the working folder wins whatever the locale;
    // otherwise the translation installed beside the program for the
    // locale's UI languages. False when none was found: every text then
    // stays English.
    static bool load(QTranslator &translator);
    // Qt's own texts (its dialogs, the editor's Undo, Cut, Copy and Paste)
    // in the language of `program`, the program's translation, else in the
    // locale's; from Qt's installed translations. False when there are
    // none for that language.
    static bool loadQt(QTranslator &translator, const QTranslator &program);
};

#endif // APPTRANSLATION_H
