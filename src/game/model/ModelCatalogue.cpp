#include "model/ModelCatalogue.h"

namespace {
// Not owned: whoever installs a catalogue must keep it alive while it is installed.
const ModelCatalogue* g_current = nullptr;
}

const ModelCatalogue* ModelCatalogue::current() { return g_current; }
void ModelCatalogue::setCurrent(const ModelCatalogue* catalogue) { g_current = catalogue; }
