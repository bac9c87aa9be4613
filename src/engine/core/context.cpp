#include "engine/core/context.h"

namespace eng {

namespace {
const Context kNone;
const Context* g_context = nullptr;
}  // namespace

const Context& Context::current() { return g_context ? *g_context : kNone; }
void Context::setCurrent(const Context* context) { g_context = context; }

Context::Scope::Scope(const Context& context) : before_(g_context) { g_context = &context; }
Context::Scope::~Scope() { g_context = before_; }

}  // namespace eng
