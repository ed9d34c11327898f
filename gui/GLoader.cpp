/*
 * Turns a component URL into a content object and keeps other URLs as plain strings.
 */
#include "gui/GLoader.h"

#include "gui/GComponent.h"
#include "gui/UIPackage.h"

namespace gui {

GLoader::GLoader() = default;
GLoader::~GLoader() = default;

void GLoader::SetUrl(const std::string& url) {
    // Setting the same URL again keeps the existing content and its state.
    if (url == url_) {
        return;
    }
    url_ = url;
    content_.reset();
    if (UIPackage::IsComponentURL(url)) {
        content_ = UIPackage::CreateObjectFromURL(url);
    }
}

GComponent* GLoader::component() const {
    return content_ ? content_->asCom() : nullptr;
}

}  // namespace gui
