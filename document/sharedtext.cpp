/*
 * Edits and copies take the same mutex, so a copy never sees half an edit.
 */
#include "document/sharedtext.h"

void SharedText::set(const QString &text)
{
    std::lock_guard<std::mutex> lock(mutex);
    m_text = text;
}

void SharedText::replace(int position, int removed, const QString &inserted)
{
    std::lock_guard<std::mutex> lock(mutex);
    m_text.replace(position, removed, inserted);
}

QString SharedText::copy() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Built from the characters: returning m_text itself would share its buffer.
    return QString(m_text.constData(), m_text.size());
}
