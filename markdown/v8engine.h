#ifndef V8ENGINE_H
#define V8ENGINE_H

#include "markdown/enginebackend.h"

// The engine library's one entry: a new engine, with an isolate of its own,
// for the calling thread.
extern "C" Q_DECL_EXPORT EngineBackend *nodrel_create_engine_1();

#endif // V8ENGINE_H
