#pragma once
// One declaration per exposed member. A component names each field, shown value and operation
// once, in a table under its outside name (the automation driver's name, which may differ from
// the C++ name); its inspect() lists the table. Everything that reaches a component from outside
// goes through inspect(): the driver's get, set and invoke, and the re-pointing of Ref fields when
// a template is copied. So a Ref in the table is re-pointed, and one left out is neither.
//
//   void gameManager::inspect(Inspector& in) {
//       using M = MemberTable<gameManager>;
//       static const M members{
//           {"timeAmnt", &gameManager::turnSeconds},
//           {"player1", &gameManager::player1},
//           {"beginTurn", &gameManager::beginTurn},
//           M::derived("marblenew1", [](const gameManager& g) { return g.marblePrefab(1); }),
//       };
//       members.list(*this, in);
//   }
//
// A table inside inspect() may name private members, and is built once, on first use.

#include <algorithm>
#include <cassert>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/inspector.h"
#include "platform/log.h"

namespace ts {

/// `a` as the argument type of an operation, or nothing when it is missing or of another kind:
/// a number for float, double and int (cut toward zero), a bool, a text for string parameters.
template <class A>
std::optional<A> argumentAs(const Arg& a) {
    if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&a)) return *b;
    } else if constexpr (std::is_arithmetic_v<A>) {
        if (auto* n = std::get_if<double>(&a)) return A(*n);
    } else if constexpr (std::is_constructible_v<A, const std::string&>) {
        if (auto* s = std::get_if<std::string>(&a)) return A(*s);
    }
    return std::nullopt;
}

/// The names of a list of assets (pictures, materials), "" for an empty slot: how a derived
/// member shows such a list.
template <class List>
std::vector<std::string> namesOf(const List& assets) {
    std::vector<std::string> names;
    for (const auto& a : assets) names.push_back(a ? a->name() : std::string());
    return names;
}

/// One exposed member of a component of class C.
template <class C>
class Member {
  public:
    /// A field, listed as it is: read and set from outside, re-pointed in copies if a Ref.
    template <class T, class B>
    requires(std::is_base_of_v<B, C> && !std::is_function_v<T>)
        Member(std::string_view name, T B::*field)
        : name_(name),
          list_([field, n = name_](C& self, Inspector& in) { in.field(n, self.*field); }) {}

    /// A static member: one value shared by every component of the class, listed as a field is.
    template <class T>
    requires(!std::is_function_v<T>) Member(std::string_view name, T* shared)
        : name_(name), list_([shared, n = name_](C&, Inspector& in) { in.field(n, *shared); }) {}

    /// An operation without an argument; what it returns is dropped.
    template <class R, class B>
    requires std::is_base_of_v<B, C> Member(std::string_view name, R (B::*run)())
        : name_(name), list_([run, n = name_](C& self, Inspector& in) {
              in.operation(n, [&self, run] { (self.*run)(); });
          }) {}

    /// An operation with one argument (see argumentAs); it does nothing when the argument is
    /// missing or of another kind, as a control that sends none would.
    template <class R, class B, class A>
    requires std::is_base_of_v<B, C> Member(std::string_view name, R (B::*run)(A))
        : name_(name), list_([run, n = name_](C& self, Inspector& in) {
              in.operation(n, std::function<void(const Arg&)>([&self, run](const Arg& a) {
                               if (auto v = argumentAs<std::remove_cvref_t<A>>(a)) (self.*run)(*v);
                           }));
          }) {}

    /// The outside name ("" for the members of a base class listed as one).
    const std::string& name() const { return name_; }
    void list(C& self, Inspector& in) const { list_(self, in); }

  private:
    template <class>
    friend class MemberTable;
    using Lister = std::function<void(C&, Inspector&)>;
    Member(std::string name, Lister list) : name_(std::move(name)), list_(std::move(list)) {}

    std::string name_;
    Lister list_;
};

/// The members a component of class C exposes, in the order they are listed.
template <class C>
class MemberTable {
  public:
    MemberTable(std::initializer_list<Member<C>> members) : members_(members) {
        assert(namesDiffer() && "two members of one table share an outside name");
    }
    /// A table put together in code, for members that come from a table of their own.
    explicit MemberTable(std::vector<Member<C>> members) : members_(std::move(members)) {
        assert(namesDiffer() && "two members of one table share an outside name");
    }

    void list(C& self, Inspector& in) const {
        for (const Member<C>& m : members_) m.list(self, in);
    }

    /// Everything the base class B lists, at this place in the table.
    template <class B>
    requires std::is_base_of_v<B, C>
    static Member<C> inherited() {
        // Qualified, so that the base's own list runs, not this class's override.
        return Member<C>("", [](C& self, Inspector& in) { self.B::inspect(in); });
    }
    /// The same for a base that is no component and lists its members through `list`.
    template <class B>
    requires std::is_base_of_v<B, C>
    static Member<C> inherited(void (B::*list)(Inspector&)) {
        return Member<C>("", [list](C& self, Inspector& in) { (self.*list)(in); });
    }

    /// A field that is not a direct member (one of a member's parts): `reach(self)` returns a
    /// reference to it, and it is listed as a field is.
    template <class F>
    requires std::is_lvalue_reference_v<std::invoke_result_t<F, C&>>
    static Member<C> field(std::string_view name, F reach) {
        return Member<C>(std::string(name), [reach, n = std::string(name)](C& self, Inspector& in) {
            in.field(n, reach(self));
        });
    }

    /// A value read through `get(self)` and written through `set(self, value)`, which runs only
    /// when the value listed comes back changed (a setter that keeps a running world in step).
    template <class G, class S>
    static Member<C> property(std::string_view name, G get, S set) {
        return Member<C>(std::string(name),
                         [get, set, n = std::string(name)](C& self, Inspector& in) {
                             auto value = std::invoke(get, std::as_const(self));
                             const auto before = value;
                             in.field(n, value);
                             if (!(value == before)) std::invoke(set, self, value);
                         });
    }

    /// A value worked out from others: `value(self)` gives anything field() takes (a bool, a
    /// number, a text, a Ref, a list of names...). It is shown for reading; a setter is refused
    /// it, one that writes it anyway changes nothing and is logged as not following what the
    /// value `follows`. A Ref worked out this way is never re-pointed in a copy.
    template <class F>
    static Member<C> derived(std::string_view name, F value,
                             std::string_view follows = "the values it is worked out from") {
        return Member<C>(std::string(name), [value, n = std::string(name),
                                             why = std::string(follows)](C& self, Inspector& in) {
            auto copy = value(std::as_const(self));
            const auto before = copy;
            in.readOnly(true);
            in.field(n, copy);
            in.readOnly(false);
            if constexpr (std::equality_comparable<decltype(copy)>)
                if (!(copy == before))
                    Log::warning(n + " follows " + why + " and cannot be set; unchanged");
        });
    }

    /// A name shown for reading only: `value(self)` gives the name of an asset or an ad that a
    /// field holds, or nothing (null) when it holds none.
    template <class F>
    static Member<C> shown(std::string_view name, F value) {
        return Member<C>(std::string(name), [value, n = std::string(name)](C& self, Inspector& in) {
            in.shown(n, value(std::as_const(self)));
        });
    }

    /// An operation written out where no member function fits: `run(self, arg)`.
    template <class F>
    requires std::is_invocable_v<F, C&, const Arg&>
    static Member<C> operation(std::string_view name, F run) {
        return Member<C>(std::string(name), [run, n = std::string(name)](C& self, Inspector& in) {
            in.operation(
                n, std::function<void(const Arg&)>([&self, run](const Arg& a) { run(self, a); }));
        });
    }

  private:
    bool namesDiffer() const {
        std::vector<std::string_view> names;
        for (const Member<C>& m : members_)
            if (!m.name().empty()) names.push_back(m.name());
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) == names.end();
    }

    std::vector<Member<C>> members_;
};

}  // namespace ts
