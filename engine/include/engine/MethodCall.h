#pragma once

#include <cstring>

namespace engine {

class Component;

/// A component's method without arguments, held by value: scheduling one allocates nothing.
class MethodCall {
public:
    template <class C>
    static MethodCall Of(void (C::*method)())
    {
        static_assert(sizeof(method) <= sizeof(_bits), "a method pointer wider than two words");
        MethodCall call;
        std::memcpy(call._bits, &method, sizeof(method));
        call._run = [](Component& self, const unsigned char* bits) {
            void (C::*m)() = nullptr;
            std::memcpy(&m, bits, sizeof(m));
            (static_cast<C&>(self).*m)();
        };
        return call;
    }

    /// Calls the method on `self`, which must be of the method's class.
    void operator()(Component& self) const { _run(self, _bits); }
    [[nodiscard]] bool empty() const { return _run == nullptr; }

private:
    void (*_run)(Component&, const unsigned char*) = nullptr;
    alignas(void*) unsigned char _bits[2 * sizeof(void*)] = {};
};

} // namespace engine
