#pragma once

#include "engine/ui/ListView.h"

namespace eng {

// Pages side by side (left to right, or top to bottom), each in a slot of the view's size (a page
// of another size is centred in its slot). A released drag scrolls, linearly within the scroll
// duration, to the nearest page. Removing every page goes back to page 0, so pages added after
// that show from page 0. Horizontal by default.
class PageView : public ListView {
public:
    static PageView* create();
    PageView();
    bool init() override;
    const char* kindName() const override { return "PageView"; }

    void addPage(Node* page) { pushBackCustomItem(page); }
    void insertPage(Node* page, int index) { insertCustomItem(page, index); }
    void removePage(Node* page);
    void removePageAtIndex(int index) { removeItem(index); }
    void removeAllPages() { removeAllItems(); }
    size_t getPageCount() const { return getItemCount(); }

    // The page shown, or the one a scroll in progress goes to; -1 without pages.
    int getCurrentPageIndex() const { return getCenterItemIndex(); }
    // At once.
    void setCurrentPageIndex(int index);
    // Within the scroll duration.
    void scrollToPage(int index);
    void scrollToPage(int index, float seconds);

protected:
    bool snapsToCentre() const override { return true; }
    void layoutItems() override;
};

}  // namespace eng
