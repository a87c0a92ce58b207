/*
 * A new record starts without a path and counts as unsaved.
 */
#include "document/fileinfo.h"

FileInfo::FileInfo(QObject *parent)
    : QObject(parent)
{ }
