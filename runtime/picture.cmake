# picture decoding (added with the about box)
