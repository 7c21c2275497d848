// What an edit box tells its owner: editing began, the text changed, editing ended, and the
// return key was pressed (after the end). Every callback has an empty default, so an owner
// overrides only what it reacts to. The box does not own its delegate.
#pragma once

#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox* /*box*/) {}
};

}  // namespace engine
