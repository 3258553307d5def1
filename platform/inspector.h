#pragma once
// Inspection: a component lists its fields and operations to an Inspector. The automation
// driver reads and sets fields and runs operations through it; template copies re-point Ref
// fields through it. Listing a field here is what makes it visible from outside; components list
// theirs from a MemberTable (platform/member_table.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace ts {

/// The argument of an operation run from outside: none, a bool, a number or a text.
using Arg = std::variant<std::monostate, bool, double, std::string>;

/// A list of references seen through its element base.
class RefListView {
  public:
    virtual ~RefListView() = default;
    virtual std::size_t size() const = 0;
    virtual RefBase& at(std::size_t i) = 0;
};

template <class T>
class RefVectorView final : public RefListView {
  public:
    explicit RefVectorView(std::vector<Ref<T>>& v) : v_(v) {}
    std::size_t size() const override { return v_.size(); }
    RefBase& at(std::size_t i) override { return v_[i]; }

  private:
    std::vector<Ref<T>>& v_;
};

class Inspector {
  public:
    virtual ~Inspector() = default;

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, Vec2& value) = 0;
    virtual void field(std::string_view name, Vec3& value) = 0;
    virtual void field(std::string_view name, Color& value) = 0;
    virtual void field(std::string_view name, RefBase& value) = 0;
    virtual void field(std::string_view name, RefListView& value) = 0;
    virtual void field(std::string_view name, std::vector<Vec3>& value) = 0;
    virtual void field(std::string_view name, std::vector<int>& value) = 0;
    virtual void field(std::string_view name, std::vector<std::string>& value) = 0;
    /// A value shown for reading only, never set from outside: the name of an asset or of an ad
    /// that a field holds, or nothing (null) when it holds none.
    virtual void shown(std::string_view name, const std::optional<std::string>& value) = 0;
    /// An operation callable from outside, as a control bound to it would call it.
    virtual void operation(std::string_view name, const std::function<void(const Arg&)>& run) = 0;
    /// Brackets values listed for reading only (copies worked out from other fields): a setter
    /// refuses the fields listed between readOnly(true) and readOnly(false).
    virtual void readOnly(bool) {}

    template <class T>
    void field(std::string_view name, Ref<T>& value) {
        field(name, static_cast<RefBase&>(value));
    }
    template <class T>
    void field(std::string_view name, std::vector<Ref<T>>& value) {
        RefVectorView<T> view(value);
        field(name, static_cast<RefListView&>(view));
    }
    /// Lists an operation without an argument.
    void operation(std::string_view name, const std::function<void()>& run) {
        operation(name, std::function<void(const Arg&)>([run](const Arg&) { run(); }));
    }
};

/// An Inspector that ignores everything; derive and override what you need.
class NullInspector : public Inspector {
  public:
    void field(std::string_view, bool&) override {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, Vec2&) override {}
    void field(std::string_view, Vec3&) override {}
    void field(std::string_view, Color&) override {}
    void field(std::string_view, RefBase&) override {}
    void field(std::string_view, RefListView&) override {}
    void field(std::string_view, std::vector<Vec3>&) override {}
    void field(std::string_view, std::vector<int>&) override {}
    void field(std::string_view, std::vector<std::string>&) override {}
    void shown(std::string_view, const std::optional<std::string>&) override {}
    void operation(std::string_view, const std::function<void(const Arg&)>&) override {}
    using Inspector::field;
    using Inspector::operation;
};

}  // namespace ts
